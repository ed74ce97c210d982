// The columns of a grid of the chart: field, title and width in pixels.
#pragma once

#include <initializer_list>

namespace ui {
class DBGrid;
}

struct ColunaGradeEnf {
    const char* campo;
    const char* titulo;   // UTF-8
    int largura;
};

void AdicionaColunasEnf(ui::DBGrid& grade, std::initializer_list<ColunaGradeEnf> colunas);
