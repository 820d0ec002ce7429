// The end of a watched game: the results for the match host.
#include "scenes/table/kansen_table.h"

void CKansenTable::StoreResults(_tagSeatResult out[4]) const {
    for (int s = 0; s < 4; ++s) {
        out[s].chara = seats[s].chara;
        out[s].variant = seats[s].variant;
        out[s].points = game.player[s].nPoint;
        out[s].start_points = start_points;
    }
}
