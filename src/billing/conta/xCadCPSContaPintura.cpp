// Row colours of the account grids: pale blue odd rows, the urgency, catalogue-colour,
// main-procedure and paid-at-the-act marks of the procedure items, and the invoiced and
// other-plan marks of the treatment periods.
#include <QApplication>
#include <QPalette>

#include "billing/conta/xCadCPSConta.h"
#include "data/xCores.h"
#include "billing/conta/xGradeConta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

// Supplies the colours and font marks of the account grids. criaPintura gives three grids a
// painting function that reads the dataset's current record, so the grid must have the dataset on
// the row it paints; the two mat/med grids get plain striping by row number. Selection colours
// come from the application's palette.
const QColor azulClaro(223, 239, 255);

QColor realce()
{
    return QApplication::palette().color(QPalette::Highlight);
}

QColor textoRealce()
{
    return QApplication::palette().color(QPalette::HighlightedText);
}

// A column the dataset lacks reads as empty, so its mark is simply not set and one painter can
// serve both item datasets.
QString texto(db::DataSet& d, const char* campo)
{
    const db::Field* f = d.findField(QString::fromLatin1(campo));
    return f ? f->asString().trimmed() : QString();
}

// A Windows colour number (red in the low byte), invalid when none.
QColor corWindows(const QString& cor)
{
    // Empty text, text that is no number and 0 all mean no colour; 255 gives red, as red is the
    // low byte.
    bool numero = false;
    const qlonglong v = cor.toLongLong(&numero);
    if (!numero || v == 0)
        return {};
    return CorBGR(quint32(v));
}

PinturaCelula procedimento(db::DataSet& d, int registro, bool destacada, bool internacao)
{
    PinturaCelula p;
    // Record 1 is pale blue, record 2 white; selection replaces either.
    p.fundo = destacada ? realce() : (registro % 2 == 1 ? azulClaro : QColor(Qt::white));
    const QColor cor = corWindows(texto(d, "COR"));
    // Urgency comes before the catalogue colour, and the catalogue colour before the default. A
    // catalogue colour is kept even on a selected row.
    if (texto(d, "DHE") == QLatin1String("S"))
        p.texto = destacada ? QColor(Qt::white) : QColor(Qt::blue);
    else if (cor.isValid())
        p.texto = cor;
    else
        p.texto = destacada ? textoRealce() : QColor(Qt::black);
    const bool pago = texto(d, "A_SITUACAO") == QLatin1String("P");
    // Inpatient items paid at the act are bold and italic. Among outpatient ones the main
    // procedure is, paid or not, and another paid item is italic only.
    if (internacao) {
        p.negrito = p.italico = pago;
    } else if (texto(d, "PRINCIPAL") == QLatin1String("S")) {
        p.negrito = p.italico = true;
    } else {
        p.italico = pago;
    }
    return p;
}

}  // namespace WS_UNIDADE
}  // namespace

void PintaGradeSimples(ui::DBGrid& grade)
{
    // Odd rows pale blue with black text; the selection in the system's colours.
    grade.setCellStyle([](int linha, int, ui::CellStyle& estilo) {
        // The row number starts at 0 here, so the first row counts as odd. Even rows keep the
        // grid's own style.
        if ((linha + 1) % 2 == 1) {
            estilo.background = WS_UNIDADE::azulClaro;
            estilo.foreground = QColor(Qt::black);
        }
    });
    grade.setSelectionColors(WS_UNIDADE::realce(), WS_UNIDADE::textoRealce());
}

void TCad_CPSConta::criaPintura()
{
    namespace u = WS_UNIDADE;
    GridProcedimento->pintura = [](int registro, bool destacada, bool) {
        return u::procedimento(*Dados->CPS2, registro, destacada, false);
    };
    DBGridInter3->pintura = [](int registro, bool destacada, bool) {
        return u::procedimento(*Dados->Inter3, registro, destacada, true);
    };
    DBGridInter2->pintura = [this](int registro, bool destacada, bool soSelecionada) {
        db::DataSet& periodo = *Dados->Inter2;
        PinturaCelula p;
        // An even row gets a background only when it is merely selected and the grid lacks the
        // focus; otherwise the background stays unset.
        if (registro % 2 == 1)
            p.fundo = destacada ? u::realce() : u::azulClaro;
        else if (soSelecionada && !DBGridInter2->hasFocus())
            p.fundo = u::realce();
        const bool faturado = periodo.field(QStringLiteral("FATURANO")).asInteger() != 0;
        const bool outroPlano = periodo.field(QStringLiteral("CONVENIO")).asInteger() !=
                                Dados->CPS1->field(QStringLiteral("CONVENIO")).asInteger();
        // In all three cases invoiced wins over other plan; the shades differ to stay readable on
        // each background.
        if (soSelecionada)
            p.texto = faturado ? QColor(Qt::yellow) : outroPlano ? QColor(Qt::magenta) : QColor(Qt::white);
        else if (destacada)
            p.texto = faturado ? QColor(Qt::blue) : outroPlano ? QColor(Qt::magenta) : u::textoRealce();
        else
            p.texto = faturado ? QColor(Qt::blue) : outroPlano ? QColor(Qt::red) : QColor(Qt::black);
        return p;
    };
    for (ui::DBGrid* g : {static_cast<ui::DBGrid*>(GridMatMed), static_cast<ui::DBGrid*>(DBGrid32)})
        PintaGradeSimples(*g);
}
