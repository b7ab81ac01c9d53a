/*
 * Builds the picker's rows once, in the constructor, and afterwards only moves a current row and
 * column over them. Every position goes through Wrap, which also copes with negative steps and an
 * empty grid. The careers take their rows from the club career's grouping, the champions cup from
 * the plain one.
 */
#include "game/ai/CupAndLeague/TeamMatrix.h"

#include "game/ai/CupAndLeague/MLTeamGroup.h"

void CTeamMatrix::AddRange(int first, int last, std::vector<uint16_t>& out) {
    for (int t = first; t <= last; ++t) out.push_back(static_cast<uint16_t>(t));
}

// The three vectors grow together, so one row index is valid in all of them. The teams are taken
// by value, which lets the constructor clear and refill its own row afterwards.
void CTeamMatrix::AddRow(std::vector<uint16_t> teams, int id, int title) {
    m_Rows.push_back(std::move(teams));
    m_RowIds.push_back(id);
    m_RowTitles.push_back(title);
}

CTeamMatrix::CTeamMatrix(CL_TYPE type) {
    std::vector<uint16_t> row;
    switch (type) {
        case CL_WORLD_CUP:
        case CL_EUROPE_CUP:
            // Each continent starts part way into its ids and wraps round.
            AddRange(12, 31, row);
            AddRange(0, 11, row);
            AddRow(row, 1045, TEAMGROUP_EUROPE);
            // The Europe cup uses the same first row as the world cup and stops here with that
            // single row.
            if (type == CL_EUROPE_CUP) break;
            row.clear();
            AddRange(34, 39, row);
            AddRange(32, 33, row);
            AddRow(row, 1046, TEAMGROUP_ASIA);
            row.clear();
            AddRange(46, 49, row);
            AddRange(40, 45, row);
            AddRow(row, 1047, TEAMGROUP_AMERICA);
            row.clear();
            AddRange(55, 59, row);
            AddRange(50, 54, row);
            AddRow(row, 1048, TEAMGROUP_AFRICA);
            break;
        case CL_MASTER_LEAGUE:
        case CL_BECOME_LEGEND: {
            CMLTeamGroup groups;
            for (int g = TEAMGROUP_ENGLAND; g <= TEAMGROUP_BRAZIL; ++g) {
                row.clear();
                TEAMGROUP_INDEX group = static_cast<TEAMGROUP_INDEX>(g);
                // Ids are asked for one at a time because Germany and Portugal end with clubs from
                // outside their ranges.
                for (int i = 0; i < groups.GetGroupCount(group); ++i)
                    row.push_back(static_cast<uint16_t>(groups.GetFlagIndex(group, static_cast<uint8_t>(i))));
                // Text numbers follow the group order: England gets 1050 and Brazil, seven groups
                // on, 1057.
                AddRow(row, 1050 + g - TEAMGROUP_ENGLAND, g);
            }
            break;
        }
        case CL_CHAMPIONS_CUP: {
            CTeamGroup groups;
            for (int g = TEAMGROUP_ENGLAND; g <= TEAMGROUP_PORTUGAL; ++g) {
                row.clear();
                TEAMGROUP_INDEX group = static_cast<TEAMGROUP_INDEX>(g);
                AddRange(groups.GetGroupStart(group), groups.GetGroupStart(group) + groups.GetGroupCount(group) - 1,
                         row);
                AddRow(row, 1050 + g - TEAMGROUP_ENGLAND, g);
            }
            row.clear();
            // The same teams as ITeamGroup::GetChampionEuroSet, so the two must change together.
            AddRange(223, 239, row);
            row.push_back(244);
            row.push_back(245);
            AddRow(row, 1058, TEAMGROUP_OTHER_CLUBS);
            break;
        }
        default: break;
    }
}

// The result counts from 0, unlike GetCurRow() without an argument. One step back from row 0 of 4
// gives ((-1 % 4) + 4) % 4 = 3.
int CTeamMatrix::GetCurRow(int d) const { return Wrap(m_nRow + d, GetRowCount()); }

int CTeamMatrix::GetRowTitle(int d) const { return m_Rows.empty() ? 0 : m_RowTitles[GetCurRow(d)]; }

uint16_t CTeamMatrix::GetCurIndex(int d) const {
    if (m_Rows.empty() || m_Rows[m_nRow].empty()) return 0xFFFF;
    return m_Rows[m_nRow][Wrap(m_nCol + d, GetColCount())];
}

void CTeamMatrix::MoveRow(int d) {
    m_nRow = Wrap(m_nRow + d, GetRowCount());
    // Rows differ in length (32 European teams, 8 Asian), so a kept column could lie past the new
    // row's end.
    m_nCol = 0;
}

void CTeamMatrix::MoveCol(int d) { m_nCol = Wrap(m_nCol + d, GetColCount()); }
