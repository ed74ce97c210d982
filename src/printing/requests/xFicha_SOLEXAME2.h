// "Solicitação de Exames": the exams and procedures requested in an attendance, for the
// patient to take to the laboratory or imaging service, with the claim stub at the foot of
// the last page. The item area holds 17 rows a page; more continue on the next page.
#pragma once

#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "platform/report/Report.h"
#include "printing/requests/xItensSolicitacaoExame.h"
#include "printing/requests/xValoresNomeados.h"

namespace report {
class Label;
class Picture;
}  // namespace report

class TFicha_SOLEXAME2 : public report::Report {
public:
    TFicha_SOLEXAME2();
    ~TFicha_SOLEXAME2() override;

    static constexpr int kLinhasPorPagina = 17;
    bool NaoExibirProfnoProc = false;   // descriptions without the item's professional

    // Reads the attendance and its items for the filter; false without the attendance.
    bool Prepara(int codigocps, const solexame::FiltroItens& filtro);
    report::Label* Valor(const QString& nome) const;
    // The captions of the item rows as printed in the last run, one list per row.
    const std::vector<QStringList>& LinhasImpressas() const { return impressas_; }

    report::Band *Titulo, *Itens, *Canhoto;
    report::Label* Resultado[9];

protected:
    // The captions of an item's row: number, code, description, quantity, collection, kind.
    virtual QStringList colunasDoItem(const solexame::ItemSolicitado& item, int numero) const;
    // What a variant adds to the start of a run, with the attendance's row read.
    virtual void preparaVariante(const QVariantMap&) {}
    bool campos_ = false;
    solexame::FiltroItens filtro_;
    report::Label* valor(report::Band* b, qreal x, qreal y, qreal w, const char* nome, qreal pontos = 8, int estilo = 0);

    solexame::ValoresNomeados valores_;
    report::Picture* logo_;
    std::vector<solexame::ItemSolicitado> itens_;
    std::vector<QStringList> impressas_;
    std::size_t proximo_ = 0;
    int naPagina_ = 0;
};
