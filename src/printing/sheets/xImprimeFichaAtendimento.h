// "&1 - Ficha de Atendimento" of the attendance record: the sheet of the current
// attendance (Dados.CPS1) in the layout the installation's parameters choose, its
// two-sided composites, and the standard sheet, which the consultation desk's library
// prints through the hook below.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace report {
class CompositeReport;
class Report;
}  // namespace report

// What the standard sheet is asked to print: the body's height (173, or 198 with the
// items' list), the items' lines and the plan product's caption.
struct PedidoFichaPadrao {
    int codigocps = 0;
    bool direto = false;
    int alturaCorpo = 173;
    QStringList itens;
    QString plano;
};
// Assigned by the consultation desk's installer; unassigned, the standard sheet prints nothing.
std::function<void(const PedidoFichaPadrao&)>& FichaAtendimentoPadrao();

// The layouts in the order their rules are tried.
enum class LeiauteAtendimento {
    ComposicaoQELD,     // the two-sided composite of the health-post layout in use
    DorlemyFrenteVerso,
    Dorlemy,
    BRUQ1FrenteVerso,
    BRUQ1,
    TUPAa,
    VUNQ,
    DRAZ,
    OSPRIL,
    Padrao,
};
// The layout for an attendance of type `codigopla` by the parameters of the installation.
LeiauteAtendimento EscolheLeiauteAtendimento(int codigopla);

// Where the sheets go: a sheet printed (`direto`) or previewed, a composite previewed.
// Tests read the pages here.
struct SaidasFichaAtendimento {
    std::function<void(report::Report& ficha, bool direto)> ficha;
    std::function<void(report::CompositeReport& composto)> composto;
};
SaidasFichaAtendimento& SaidaFichaAtendimento();

// The command: checks the postal code and the specialty, prints in the plan's billing
// company, and stamps the attendance as printed once the sheet was produced.
void ImprimeFichaAtendimento(bool direto);

// The health post's emergency sheet (TFicha_CPSMed_TUPAa) of an attendance, previewed, as
// the record print run shows it where the installation prints the health-post sheet.
void ImprimeFichaPostoSaude(int codigocps);

// The sheets kept between prints, released (tests, the program's end).
void LiberaFichasAtendimento();
