// The bulletin form's ways to find a bulletin (the number, the search by patient name),
// the patient's details, the audit box and the print.
#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolTip>

#include "consultation/documents/xCad_Boletim.h"
#include "consultation/documents/xListaBoletim.h"
#include "core/xMostraAuditoria.h"
#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "core/xRotinasNavegacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Gives an empty text when the dataset is closed, has no row or lacks the column, so callers need
// no checks of their own.
QString textoCampo(db::DataSet& ds, const char* nome)
{
    db::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QString::fromLatin1(nome)) : nullptr;
    return f ? f->asString() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

// Looks only inside the attendance in CodigoCPS. With attendance 50 loaded, asking for bulletin 7
// of attendance 51 opens an empty result, gives the warning and restores all the bulletins of 50.
// When the number is found, Boletim holds just that row, so the navigation buttons have nowhere
// else to go until another condition is opened.
void TCad_Boletim::IrParaNumero()
{
    const std::optional<int> numero = NumeroDoIrPara();
    // No number was given, so the rows on screen stay as they are.
    if (!numero)
        return;
    abreBoletins(QStringLiteral("WHERE B.CODIGOCPS = :CODIGOCPS AND B.NUMERO = :NUMERO"),
                 {{QStringLiteral("CODIGOCPS"), CodigoCPS}, {QStringLiteral("NUMERO"), *numero}});
    if (!Boletim->isEmpty())
        return;
    ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
    abreBoletins(QStringLiteral("WHERE B.CODIGOCPS = :CODIGOCPS"), {{QStringLiteral("CODIGOCPS"), CodigoCPS}});
}

// Reruns the query with the whole text of the box; Boletim is left untouched, so typing never
// disturbs a bulletin being edited.
void TCad_Boletim::BuscarChange()
{
    Lista->close();
    Lista->param(QStringLiteral("BUSCA")).setValue(Buscar->text());
    Lista->open();
}

void TCad_Boletim::ListaDblClick()
{
    // Reopening Boletim is held back while a row is being inserted or edited.
    if (!Lista->active() || Lista->isEmpty() || Boletim->state() != db::State::Browse)
        return;
    abreBoletins(QStringLiteral("WHERE B.NUMERO = :NUMERO"),
                 {{QStringLiteral("NUMERO"), Lista->field(QStringLiteral("NUMERO")).asInteger()}});
    // The page change fires BuscarChange, which closes and reopens Lista, so the number has to be
    // read from the grid row before this point.
    PageControl->setCurrentWidget(TabCadastro);
}

void TCad_Boletim::Imprimir()
{
    if (!Boletim->active() || Boletim->isEmpty() || Boletim->state() != db::State::Browse)
        return;
    // The report object is created at the first print and reused, so its number is set again on
    // each call.
    if (!ListaBoletim)
        ListaBoletim = std::make_unique<TListaBoletim>();
    ListaBoletim->NUMERO = Boletim->field(QStringLiteral("NUMERO")).asInteger();
    if (DiretoImpressora->isChecked())
        ListaBoletim->Imprime();
    else
        ListaBoletim->Visualiza();
}

void TCad_Boletim::Auditoria()
{
    if (Boletim->state() != db::State::Browse || Boletim->isEmpty())
        return;
    namespace d = WS_UNIDADE;
    db::DataSet& b = *Boletim;
    // All eight arguments are texts, so the compiler would not notice a swap: users, dates, then
    // the address and version of the creation, then those of the last change.
    MostraAuditoria(d::textoCampo(b, "USER1"), d::textoCampo(b, "USER2"), d::textoCampo(b, "DATAUSER1"),
                    d::textoCampo(b, "DATAUSER2"), d::textoCampo(b, "IP"), d::textoCampo(b, "VERSAO"),
                    d::textoCampo(b, "IP1"), d::textoCampo(b, "VERSAO1"));
}

QString TCad_Boletim::DetalhesPaciente()
{
    if (!Boletim->active() || Boletim->isEmpty())
        return {};
    db::DataSet& b = *Boletim;
    Dados->PosicionaNaChave(*Dados->CPS1, b.field(QStringLiteral("CODIGOCPS")).value());
    Dados->FixaPaciente(b.field(QStringLiteral("CODIGOPAC")).asString());
    db::DataSet& cps1 = *Dados->CPS1;
    db::DataSet& pac = *Dados->Paciente;
    // Either lookup may end without a row. The dates then stay invalid, and Qt formats an invalid
    // date or time as empty text.
    const bool temCps = cps1.active() && !cps1.isEmpty();
    const bool temPac = pac.active() && !pac.isEmpty();
    const QDate nasc = temPac ? pac.field(QStringLiteral("NASC")).asDate() : QDate();
    QString idade;
    if (nasc.isValid()) {
        // The age is taken on the day of the bulletin, not today: born on 10/05/1950 with a
        // bulletin of 01/03/2020 gives 69 years.
        const QDate referencia = b.field(QStringLiteral("DATAUSER1")).asDateTime().date();
        // Starts as "N", and anything other than "S" gives the age as a plain number of years.
        QString completa = QStringLiteral("N");
        BuscaParametro(QStringLiteral("ExibirIdadeCompletaMarc"), completa);
        idade = completa == QLatin1String("S") ? IdadeExtenso(referencia, nasc)
                                               : QString::number(IdadeAnos(referencia, nasc));
    }
    const QDate entrada = temCps ? cps1.field(QStringLiteral("A_DATA")).asDate() : QDate();
    const QTime hora = temCps ? cps1.field(QStringLiteral("A_HORA")).asDateTime().time() : QTime();
    const QString texto = QStringLiteral("Internado em ") + entrada.toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral(" às ") + hora.toString(QStringLiteral("hh:mm")) + QLatin1Char('\n') +
                          QStringLiteral("Data de Nascimento: ") + nasc.toString(QStringLiteral("dd/MM/yyyy")) +
                          QStringLiteral("  idade: ") + idade + QLatin1Char('\n') + QStringLiteral("Mãe: ") +
                          (temPac ? pac.field(QStringLiteral("MAE")).asString() : QString());
    // Shows the text at once for 10 seconds; the returned copy becomes the tooltip that
    // eventFilter sets for later hovering.
    QToolTip::showText(QCursor::pos(), texto, Figura, {}, 10000);
    return texto;
}
