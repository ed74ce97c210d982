// "Configuração da Agenda": the active outpatient professionals with an agenda, their main
// specialty and their morning and afternoon hours of each weekday.
#pragma once

#include <QString>
#include <QVariantMap>
#include <vector>

#include "reception/xRelMarcacaoMoldura.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Label;
class TextControl;
}  // namespace report

class TRelConfigAGENDA : public TRelMolduraMarcacao {
public:
    explicit TRelConfigAGENDA(TDados& dados);
    ~TRelConfigAGENDA() override;

    // The professionals, restricted by `condicao` over `MEDICOS` (values bound from
    // `parametros`; empty: all of them) and ordered by `ordem` (empty: specialty name,
    // then professional name), as the appointment book's professional list.
    void Prepara(const QString& condicao = {}, const QVariantMap& parametros = {}, const QString& ordem = {});

    db::DataSet* Query1;

private:
    TDados& dados_;
    std::vector<report::TextControl*> titulos_;
};
