// A doubly linked list ordered by sequence index over a fixed pool of nodes: the multiplayer
// manager's queue of received messages, which must never allocate on the frame.
#pragma once

template <class T>
struct CLiteNodeT {
    unsigned nIndex = 0;
    T* pData = nullptr;
    CLiteNodeT* pNext = nullptr;
    CLiteNodeT* pPrev = nullptr;
    bool bInUse = false;
};

template <class T, int NODES = 100>
class CLiteListT {
public:
    using Node = CLiteNodeT<T>;
    // Called with the data of a node that is dropped or removed.
    using Free = void (*)(T*);

    explicit CLiteListT(Free free) : m_Free(free) {}
    ~CLiteListT() { Clear(); }

    // Inserts data under index: before the first node with a larger index. An index below the last
    // removed one, or equal to one listed, is dropped unless replace is set (then the listed node
    // takes the new data); no free node drops it. Returns whether the data was kept.
    bool Insert(unsigned index, T* data, bool replace) {
        if (!data) return false;
        if (index < m_nLastRemoved && !replace) return Drop(data);
        Node* at = m_pHead;
        while (at && at->nIndex < index) at = at->pNext;
        if (at && at->nIndex == index) {
            if (!replace) return Drop(data);
            m_Free(at->pData);
            at->pData = data;
            return true;
        }
        Node* n = GetNode();
        if (!n) return Drop(data);
        n->nIndex = index, n->pData = data;
        n->pNext = at;
        n->pPrev = at ? at->pPrev : m_pTail;
        (n->pPrev ? n->pPrev->pNext : m_pHead) = n;
        (at ? at->pPrev : m_pTail) = n;
        ++m_nCount;
        return true;
    }
    Node* GetHead() const { return m_pHead; }
    int GetCount() const { return m_nCount; }
    // Removes the head, freeing its data.
    void RemoveHead() {
        Node* n = m_pHead;
        if (!n) return;
        m_nLastRemoved = n->nIndex;
        m_pHead = n->pNext;
        (m_pHead ? m_pHead->pPrev : m_pTail) = nullptr;
        m_Free(n->pData);
        *n = Node();
        --m_nCount;
    }
    void Clear() {
        while (m_pHead) RemoveHead();
        m_nLastRemoved = 0;
    }

private:
    bool Drop(T* data) {
        m_Free(data);
        return false;
    }
    Node* GetNode() {
        for (Node& n : m_Nodes)
            if (!n.bInUse) {
                n.bInUse = true;
                return &n;
            }
        return nullptr;
    }

    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    int m_nCount = 0;
    unsigned m_nLastRemoved = 0;
    Node m_Nodes[NODES];
    Free m_Free;
};
