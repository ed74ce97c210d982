// The charge flags set on many items at once, the two commands that take what lies outside
// the package out of the charge, and the ways a kit, a package or selectable package
// procedures come into the outpatient account.
#include <QKeyEvent>
#include <QLineEdit>
#include <QDateEdit>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>

#include "billing/conta/xCadCPSConta.h"
#include "billing/pricing/xDialogoKitConta.h"
#include "core/xParametros.h"
#include "consultation/xIncluirPacote.h"
#include "data/xDados.h"
#include "inpatient/prescription/xPacote_Seleciona.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {
namespace WS_UNIDADE {

const QString kCobrar = QStringLiteral("COBRAR");

// True while a row holds unposted changes, whether a new row or an existing one. The commands
// below use it to decide whether a cancel is needed before they start.
bool editando(const db::DataSet& d)
{
    return d.state() == db::State::Edit || d.state() == db::State::Insert;
}

QString pergunta(const QString& alvo)
{
    return QStringLiteral("Você gostaria realmente de colocar todos itens para cobrar = %1?").arg(alvo);
}

// The grid's redrawing waits while a command walks its items, and comes back on every path.
struct SemRedesenho {
    // Disabling in the constructor and enabling in the destructor keeps the two calls paired, also
    // when a post in the middle of the walk throws. The dataset is held by reference, so it must
    // outlive this object.
    explicit SemRedesenho(db::DataSet& d) : itens(d) { itens.disableControls(); }
    ~SemRedesenho() { itens.enableControls(); }
    db::DataSet& itens;
};

// Writes the flag on the current row and saves it at once, so each item is posted by itself. A
// failure halfway through a walk therefore leaves the earlier items already posted.
void gravaCobrar(db::DataSet& itens, const QString& valor)
{
    // A row already in edit or insert goes on as it is, and the post below also saves whatever
    // else was pending on it.
    if (itens.state() == db::State::Browse)
        itens.edit();
    itens.field(kCobrar).setValue(valor);
    itens.post();
}

// Every item the test picks stops being charged (an ordinary edit and post each).
void anulaCobranca(db::DataSet& itens, const std::function<bool(db::DataSet&)>& mantem)
{
    // A closed list is opened here and left open afterwards.
    if (!itens.active())
        itens.open();
    SemRedesenho espera(itens);
    // The callback returns true for the items that keep their charge. Items already at N are not
    // posted again, so running the command a second time writes nothing to them.
    for (itens.first(); !itens.eof(); itens.next())
        if (!mantem(itens) && itens.field(kCobrar).asString() != QLatin1String("N"))
            gravaCobrar(itens, QStringLiteral("N"));
}

// Compares just the start of the code: with the prefix 7200000, a code 72000001 matches and
// 72000201 does not. An empty code matches neither prefix used in this unit.
bool classeEspecial(db::DataSet& itens, const char* prefixo)
{
    return itens.field(QStringLiteral("A_CODAMB")).asString().startsWith(QLatin1String(prefixo));
}

}  // namespace WS_UNIDADE
}  // namespace

// ---------------------------------------------------------------- flags in bulk

void TCad_CPSConta::flagsMatMedInter(const QString& alvo)
{
    namespace u = WS_UNIDADE;
    if (!ui::Dialogs::confirm(u::pergunta(alvo)))
        return;
    db::DataSet& itens = *Dados->Inter32;
    // An item left half edited is discarded before the walk, so its pending values are not saved
    // along with the flag.
    if (u::editando(itens))
        itens.cancel();
    u::SemRedesenho espera(itens);
    // Each change starts the walk again from the first item, as the posts may reorder the
    // list; an item already written is not written again, so that a rule that keeps its
    // own flag cannot make the walk endless.
    QSet<int> gravados;
    itens.first();
    while (!itens.eof()) {
        // INTER3NO identifies the item across reorderings, which a row position could not do.
        // Example with target N and items 1=S, 2=N, 3=S: item 1 is written and the walk restarts,
        // passes 1 and 2, writes 3, restarts, and then reaches the end with no further write.
        const int chave = itens.field(QStringLiteral("INTER3NO")).asInteger();
        if (itens.field(u::kCobrar).asString() != alvo && !gravados.contains(chave)) {
            // The key is recorded before the write, so an item whose flag is put back by its own
            // rules is passed over at the next visit.
            gravados.insert(chave);
            u::gravaCobrar(itens, alvo);
            itens.first();
            continue;
        }
        itens.next();
    }
}

void TCad_CPSConta::flagsMatMedAmb(const QString& alvo)
{
    namespace u = WS_UNIDADE;
    if (!ui::Dialogs::confirm(u::pergunta(alvo)))
        return;
    if (u::editando(*Dados->CPS2))
        Dados->CPS2->cancel();
    db::DataSet& itens = *Dados->CPS3;
    u::SemRedesenho espera(itens);
    // A single pass, without the restart used for the inpatient list; items that already hold the
    // target value are not posted.
    for (itens.first(); !itens.eof(); itens.next())
        if (itens.field(u::kCobrar).asString() != alvo)
            u::gravaCobrar(itens, alvo);
}

void TCad_CPSConta::d1Click() { flagsMatMedInter(QStringLiteral("N")); }
void TCad_CPSConta::ColocaritensdematmedparacobrarS1Click() { flagsMatMedInter(QStringLiteral("S")); }
void TCad_CPSConta::ColocartodosositensparacobrarN1Click() { flagsMatMedAmb(QStringLiteral("N")); }
void TCad_CPSConta::ColocartodosositensparacobrarS1Click() { flagsMatMedAmb(QStringLiteral("S")); }

// ---------------------------------------------------------------- outside the package

namespace {
const QString kPerguntaPacote = QStringLiteral("Tem certeza que deseja anular a cobrança dos procedimentos fora do pacote?");
}

void TCad_CPSConta::SpeedButton47Click()
{
    namespace u = WS_UNIDADE;
    if (!ui::Dialogs::confirm(kPerguntaPacote))
        return;
    // Procedures with A_TIPO X keep their charge, while materials are judged by the start of their
    // code. The two lists are walked one after the other, and each one's redrawing comes back
    // before the next begins.
    u::anulaCobranca(*Dados->CPS2, [](db::DataSet& d) { return d.field(QStringLiteral("A_TIPO")).asString() == QLatin1String("X"); });
    u::anulaCobranca(*Dados->CPS3, [](db::DataSet& d) { return u::classeEspecial(d, "7200000"); });
}

void TCad_CPSConta::SpeedButton50Click()
{
    namespace u = WS_UNIDADE;
    if (!ui::Dialogs::confirm(kPerguntaPacote))
        return;
    // Inpatient procedures carry their own package mark, PACOTE1, so the test differs from the
    // outpatient one. Materials keep their charge under two code prefixes here: 72000201 stays
    // charged in this command but not in the outpatient one.
    u::anulaCobranca(*Dados->Inter3, [](db::DataSet& d) { return d.field(QStringLiteral("PACOTE1")).asString() == QLatin1String("S"); });
    u::anulaCobranca(*Dados->Inter32, [](db::DataSet& d) {
        return u::classeEspecial(d, "7200000") || u::classeEspecial(d, "7200002");
    });
}

// ---------------------------------------------------------------- kit, package

void TCad_CPSConta::SpeedButton28Click()
{
    namespace u = WS_UNIDADE;
    TDados& d = *Dados;
    // Pending rows in both lists are dropped first, so the kit or package starts with neither list
    // in the middle of an edit.
    if (u::editando(*d.CPS2))
        d.CPS2->cancel();
    if (u::editando(*d.CPS3))
        d.CPS3->cancel();
    d.especialidadeLigada = false;
    // The flag comes back on at every exit: the early return of the kit path, a cancelled dialog
    // or an exception. The guard is declared before the package dialog, so the dialog is destroyed
    // while the flag is still off.
    const auto religa = qScopeGuard([&d] { d.especialidadeLigada = true; });
    db::DataSet& cps1 = *d.CPS1;
    // Any value other than S, an empty one included, takes the kit path; the package dialog is
    // reached only with S.
    if (d.Empresas->field(QStringLiteral("PACOTEATIVO")).asString() != QLatin1String("S")) {
        QString amb, eme;
        BuscaParametro(QStringLiteral("unidadenegocioamb"), amb);
        BuscaParametro(QStringLiteral("unidadenegocioeme"), eme);
        conta::LancaKitContaComDialogo(d, amb == QLatin1String("S"), eme == QLatin1String("S"));
        Cad.DBEdit5DblClick();
        return;
    }
    TIncluirPacote pacote(d, &Cad);
    // The dialog starts with the responsible doctor and the date of the account header, so these
    // are filled in before it is shown.
    pacote.w_Medico->setText(cps1.field(QStringLiteral("MEDRESP")).asString());
    pacote.w_Data->setDate(cps1.field(QStringLiteral("A_DATAFAT")).asDate());
    pacote.w_NomeMedico->setText(cps1.field(QStringLiteral("NOMEMEDICO")).asString());
    // The AIH procedures are reloaded only if the package was accepted and their page is the one
    // in view.
    if (ui::Modal::exec(pacote) == QDialog::Accepted && PageControl2->currentWidget() == tsAIH)
        RecarregaProcedimentosAIH();
}

void TCad_CPSConta::w_CodAtendKeyUp(QKeyEvent& tecla)
{
    if (tecla.key() == Qt::Key_Insert)
        SpeedButton28Click();
}

// Splits a ten-character key into a two-character group and an eight-character code: 1234567890
// gives 12 and 34567890. A key of any other length is returned whole as the code, with an empty
// group, which tells the caller to leave GRUPOSUS alone.
TCad_CPSConta::ChavePacote TCad_CPSConta::PartesDaChave(const QString& chave)
{
    if (chave.size() == 10)
        return {chave.left(2), chave.mid(2, 8)};
    return {QString(), chave};
}

void TCad_CPSConta::SpeedButton11Click()
{
    TDados& d = *Dados;
    db::DataSet& cps1 = *d.CPS1;
    TPacote_Seleciona seletor(d, cps1.field(QStringLiteral("A_TIPO")).asInteger(),
                              cps1.field(QStringLiteral("CONVENIO")).asInteger(), &Cad);
    seletor.Tipo_Pesquisa = 3;
    if (ui::Modal::exec(seletor) != QDialog::Accepted)
        return;
    db::DataSet& itens = *d.CPS2;
    const QString medico = seletor.edMedico->text();
    // Each chosen key becomes a row of its own, posted before the next append. The doctor typed in
    // the dialog is the same for all of them; when it is blank, A_MEDICOS is not touched.
    for (const QString& chave : seletor.Lista_PK) {
        const ChavePacote partes = PartesDaChave(chave);
        itens.append();
        if (!partes.grupo.isEmpty())
            itens.field(QStringLiteral("GRUPOSUS")).setValue(partes.grupo);
        itens.field(QStringLiteral("CODIGOAMB")).setValue(partes.codigo);
        if (!medico.isEmpty())
            itens.field(QStringLiteral("A_MEDICOS")).setValue(medico);
        itens.post();
    }
}
