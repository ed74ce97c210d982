// "Relatório Comparativo de Tabelas": for every procedure of a code range in the fee
// tables of up to five plans, one line per plan with fee, operational cost, film, total,
// porte and assistants.
#pragma once

#include <QString>
#include <array>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}

struct PlanoCompara {
    int convenio = 0;   // 0: an empty slot
    QString nome;
    int tabela = 0;     // TABHON
    double filme = 0;   // FILME
    bool cbhpm = false;
    double ch = 0, co = 0;   // the fee currency's value today, for plans without CBHPM
};

class TListaTABAMBCompara : public report::Report {
public:
    TListaTABAMBCompara();
    ~TListaTABAMBCompara() override;

    // Reads each slot's plan and selects the procedures of the range.
    void Seleciona(const std::array<int, 5>& convenios, const QString& inicial, const QString& final);

    struct Linha {
        QString codigo, nome, hon, co, filme, total, porte, aux;
    };
    // The current procedure's line for one slot.
    Linha LinhaDoPlano(const PlanoCompara& plano);
    // The CBHPM fee of the current procedure for the plan; sets CustoOperacional.
    double HonorarioCBHPM(int convenio, const QString& codigo, const QString& chb, double co);

    db::DataSet* Tabela = nullptr;
    std::array<PlanoCompara, 5> Planos;
    double CustoOperacional = 0;

private:
    std::array<Linha, 5> linhas_;
};
