// What the request's printed guides share: the request read by its number with its patient
// and plan, its items, the requester found by the council number the request keeps, the
// requester's scanned signature, the company's columns, and the framed boxes they print in.
// Each guide lays out its own bands and says what it takes of an item.
#pragma once

#include <QImage>
#include <QString>
#include <functional>

#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
class Field;
}  // namespace db

namespace report {
class Band;
class Label;
}  // namespace report

class TGuiaSolicitacao : public report::Report {
public:
    ~TGuiaSolicitacao() override;

    // The request printed next, by its number.
    void Solicita(int numero);
    // Reads the request and renders; false when there is no such request.
    bool Prepara();
    void Visualiza();

    db::DataSet *Solicitacao, *Solicitacao2;

protected:
    // `colunaConvenio`: what the guide reads of the request's plan ("CONVENIO.LOGOMARCA");
    // `linhasItens`: the items' select, whose `:NUMERO` is the request's.
    TGuiaSolicitacao(TDados& dados, const QString& colunaConvenio, const QStringList& linhasItens);

    // The items are read anew at each preparation, one row of Solicitacao2 at a time.
    virtual void LimpaItens() = 0;
    virtual void LeItem() = 0;
    // What every print reads of the request into the bands.
    virtual void QuickRepBeforePrint() = 0;

    // The requester of MEDICOSOLICITANTE whose council number is the request's MEDRESP:
    // name and "council / state" into the labels; both blank when not in the list.
    void Solicitante(report::Label* nome, report::Label* cremeb) const;
    // The requester's own scanned signature (DECISIONS 24); null when none.
    QImage AssinaturaSolicitante() const;
    // A column of the current company; empty without one.
    QString DaEmpresa(const char* coluna) const;

    TDados& d;
};

// The one guide of its type kept for the run; it reads the data module's connections, so
// it goes with the module.
template <class Guia>
Guia& GuiaMantida(TDados& dados);

namespace guiasolicitacao {

// A label at (x, y) in pixels of the guide's scale, `pontos` high in Arial.
report::Label* rotulo(report::Band* b, qreal x, qreal y, qreal w, const QString& texto, qreal pontos = 8,
                      int estilo = 0);
// A framed box with its caption on top; the value label is returned.
report::Label* caixa(report::Band* b, qreal x, qreal y, qreal w, const QString& legenda);
// A text column (plain or rich text) as plain text; a date column as "dd/MM/yyyy"; empty
// when null.
QString textoPuro(const db::Field& f);
QString data(const db::Field& f);

}  // namespace guiasolicitacao

// Runs `esquece` when the data module goes.
void EsqueceComDados(TDados& dados, std::function<void()> esquece);

template <class Guia>
Guia& GuiaMantida(TDados& dados)
{
    static Guia* mantido = nullptr;
    if (!mantido) {
        mantido = new Guia(dados);
        EsqueceComDados(dados, [] {
            delete mantido;
            mantido = nullptr;
        });
    }
    return *mantido;
}
