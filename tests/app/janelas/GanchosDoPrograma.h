// Every hook of the program as its headers declare it (written at build time by
// scripts/listaganchos): the name code calls it by, the header, and whether it is assigned.
#pragma once

#include <vector>

struct GanchoDoPrograma {
    const char* nome;
    const char* cabecalho;
    bool (*ligado)();
};

const std::vector<GanchoDoPrograma>& GanchosDoPrograma();
