// storerun_culture_table [FILE]: writes the compiled-in culture table, read
// from ICU, to FILE (by default to standard output). The browser build has
// no ICU and formats its numbers from this table.

#include <exception>
#include <fstream>
#include <iostream>

#include "CultureTableWriter.h"

int main(int argc, char** argv) {
    try {
        const std::string table = sr::tools::WriteCultureTable();
        if (argc < 2) {
            std::cout << table;
            return 0;
        }
        std::ofstream file(argv[1], std::ios::binary);
        file << table;
        if (!file) {
            std::cerr << "storerun_culture_table: cannot write " << argv[1] << "\n";
            return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "storerun_culture_table: " << error.what() << "\n";
        return 1;
    }
}
