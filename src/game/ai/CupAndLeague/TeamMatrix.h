// The grid of teams the cup and career team pickers walk: rows of team ids, each with a text number
// and a group index for its title, and a current row and column that wrap at the ends. Built for the
// world cup (0), the Europe cup (2), the champions cup (1) and the careers (16, 17); other types have
// no rows.
#pragma once
#include <cstdint>
#include <vector>

#include "game/ai/CupAndLeague/CL_TYPE.h"

class CTeamMatrix {
public:
    explicit CTeamMatrix(CL_TYPE type);

    int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
    int GetColCount() const { return m_Rows.empty() ? 0 : static_cast<int>(m_Rows[m_nRow].size()); }
    // 1-based.
    int GetCurRow() const { return m_nRow + 1; }
    int GetCurCol() const { return m_nCol + 1; }
    // 0xFFFF without rows.
    uint16_t GetCurTeam() const { return GetCurIndex(0); }
    // The row index d rows away, wrapping.
    int GetCurRow(int d) const;
    int GetRowTitle(int d) const;
    // The team d columns away in the current row, wrapping.
    uint16_t GetCurIndex(int d) const;
    // Rows wrap and start again at the first column; columns wrap.
    void IncRow() { MoveRow(1); }
    void DecRow() { MoveRow(-1); }
    void IncCol() { MoveCol(1); }
    void DecCol() { MoveCol(-1); }
    int GetRowId() const { return m_Rows.empty() ? 0 : m_RowIds[m_nRow]; }

private:
    void AddRow(std::vector<uint16_t> teams, int id, int title);
    void AddRange(int first, int last, std::vector<uint16_t>& out);
    void MoveRow(int d);
    void MoveCol(int d);
    static int Wrap(int i, int n) { return n ? ((i % n) + n) % n : 0; }

    std::vector<std::vector<uint16_t>> m_Rows;
    std::vector<int> m_RowIds;     // text numbers
    std::vector<int> m_RowTitles;  // group indices
    int m_nRow = 0, m_nCol = 0;
};
