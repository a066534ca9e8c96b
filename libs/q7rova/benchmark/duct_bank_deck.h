#pragma once
// The installation file of a duct bank for the benchmarks: ducts at 0.25 m in
// rows and columns inside one backfill, a single-core cable ("SC1") in each.

#include <string>

namespace q7rova::benchmark {

// `backfill` is the backfill's "x1,x2,y1,y2,resistivity"; `globals` adds lines
// (CR LF ended) to the globals section.
inline std::string DuctBankDeck(int rows, int columns, const std::string& backfill, const std::string& globals)
{
    std::string ducts = "[Ducts]\r\n";
    std::string cables = "[Cables]\r\n";
    int k = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            ++k;
            const double x = -0.375 + 0.25 * column;
            const double y = 1.0 + 0.25 * row;
            ducts += "Duct" + std::to_string(k) + "=" + std::to_string(x) + "," + std::to_string(y) +
                     ",0.15,0.16,6\r\n";
            cables += "IDCAB" + std::to_string(k) + "=SC1\r\nCable" + std::to_string(k) + "=0,0," +
                      std::to_string(k) + ".3\r\n";
        }
    }
    return "[Globals]\r\nIDSTUDY=ST1\r\nEXECUNO=2\r\nNativeSoilThRes=1.0\r\nNoCables=" + std::to_string(k) +
           "\r\nNoDucts=" + std::to_string(k) + "\r\nNoBackfills=1\r\nNoCircBoundaries=0\r\nCableInQuestion=1\r\n" +
           globals + "[Backfills]\r\nBackfill1=" + backfill + "\r\n" + ducts + cables;
}

}  // namespace q7rova::benchmark
