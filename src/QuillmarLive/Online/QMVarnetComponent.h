// Base of the web-service request components and of their observers.
#pragma once

class QMVarnetObserver {
public:
    virtual ~QMVarnetObserver() {}
};

class QMVarnetComponent {
public:
    virtual ~QMVarnetComponent() {}
    void RegisterObserver(QMVarnetObserver* o) { m_pObserver = o; }
    void UnregisterObserver(QMVarnetObserver* o) {
        if (m_pObserver == o) m_pObserver = nullptr;
    }
    QMVarnetObserver* m_pObserver = nullptr;
};
