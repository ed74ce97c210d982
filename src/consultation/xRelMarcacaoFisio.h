// The physiotherapy sessions of a period, grouped by modality and day, with the patients'
// telephones: the schedule the physiotherapy service works from.
#pragma once

#include <QDate>
#include <optional>

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
class Shape;
class TextControl;
}  // namespace report

class TRelMarcacaoFisio : public report::Report {
public:
    explicit TRelMarcacaoFisio(TDados& dados);
    ~TRelMarcacaoFisio() override;

    // The sessions from `inicio` to `fim` (inclusive), of one modality when given.
    void Prepara(const QDate& inicio, const QDate& fim, std::optional<int> modalidade);

    db::DataSet* Query1;
    report::Label *w_DataInicial, *w_DataFinal;

private:
    void colore();

    TDados& dados_;
    std::vector<report::Shape*> formasModalidade_, formasData_;
    std::vector<report::TextControl*> textosModalidade_, textosData_;
    report::Band* rodape_ = nullptr;
};
