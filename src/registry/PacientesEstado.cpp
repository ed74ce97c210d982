// What the registry shows for the record's state and contents: the buttons by state and
// rights, the lock of identifying data, the display rules, the colours of the focused
// box and of the boxes the patient's plan requires.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/EntryForm.h"
#include "platform/util/IniFile.h"
#include "registry/Pacientes.h"

namespace {
namespace WS_UNIDADE {

// A column the dataset lacks reads as empty, just like a closed or empty dataset. A plan without a
// given requirement flag therefore simply doesn't require that column.
QString texto(db::DataSet& ds, const char* coluna)
{
    db::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(coluna)) : nullptr;
    return f ? f->asString() : QString();
}

// The colour is also kept as a property of the widget, besides the palette.
void pinta(QWidget* w, const QColor& cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
    w->setProperty("corCampo", cor);
}

// The columns the plan may require and their flags.
struct Exigido {
    const char* coluna;
    const char* flag;
    bool soVazio;   // coloured only while empty (the others whatever they hold)
};
// With its flag on, MATRICULA is coloured by MudaCorObrigatorio only until something is entered,
// while SEXO is coloured there even when filled. Names must match the columns of the patient and
// of the plan.
constexpr Exigido kExigidos[] = {
    {"ENDERECO", "PC_ENDERECO", true},         {"MATRICULA", "PC_MATRICULA", true},
    {"IDENTIDADE", "PC_IDENTIDADE", true},     {"NASC", "PC_NASC", true},
    {"TRABALHO", "PC_TRABALHO", false},        {"NATURALIDADE", "PC_NATURALIDADE", false},
    {"PAI", "PC_PAI", true},                   {"MAE", "PC_MAE", true},
    {"SEXO", "PC_SEXO", false},                {"A_CPF", "PC_A_CPF", false},
    {"CEP", "PC_CEP", false},                  {"BAIRRO", "PC_BAIRRO", true},
    {"CIDADE", "PC_CIDADE", true},             {"TELEFONE", "PC_TELEFONE", false},
    {"CELULAR", "PC_CELULAR", false},          {"CIVIL", "PC_CIVIL", false},
    {"COR", "PC_COR", false},                  {"TRABALHO1", "PC_TRABALHO1", false},
};

// The columns a user holding the lock may still change.
const QStringList& livresNoBloqueio()
{
    // Names are in capitals because TravaDadosFixos raises the box's column to capitals before
    // looking it up here.
    static const QStringList colunas{"CEP",      "NASC",     "CIDADE", "UF",         "BAIRRO",       "ENDERECO",
                                     "NUMERO",   "TELEFONE", "CELULAR", "TELEFONE3", "EMAIL",        "COR",
                                     "IDENTIDADE", "ESCOLARIDADE", "TRABALHO", "COMPLEMENTO", "SEXO", "PRONTUARIO"};
    return colunas;
}

// The bound edit is tried inside the line-edit case because it is one too, and its field text is
// preferred to what the box displays. Other kinds of widget give an empty text, so memos are told
// apart by the caller.
QString textoDaCaixa(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (auto* de = qobject_cast<ui::DBEdit*>(w))
            return de->fieldText().trimmed();
        return e->text().trimmed();
    }
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText().trimmed();
    return {};
}

}  // namespace WS_UNIDADE
}  // namespace

// Compares without regard to case and returns the first box bound to the column, or null when the
// form has none.
QWidget* TCad_Pacientes::caixaDe(const QString& coluna) const
{
    for (QWidget* w : caixas_)
        if (auto* c = dynamic_cast<ui::DataControl*>(w); c && c->dataField().compare(coluna, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

// Sets each button again from the dataset's state, with nothing remembered from the state before,
// so it can be called at any time.
void TCad_Pacientes::DataSourceStateChange()
{
    if (!Dados)
        return;
    db::DataSet& p = *Dados->Paciente;
    const db::State estado = p.state();
    // A closed dataset counts as browsing, so the searches that open it remain available.
    const bool navegando = estado == db::State::Browse || estado == db::State::Inactive;
    const bool edita = estado == db::State::Edit || estado == db::State::Insert;
    // Changing and deleting need a record to act on; including doesn't, so an empty registry can
    // receive its first patient.
    const bool temRegistro = p.active() && !p.isEmpty();

    for (QPushButton* b : BuscasCodigo)
        b->setEnabled(navegando);
    for (QPushButton* b : BuscasNome)
        b->setEnabled(navegando);
    for (QWidget* b : {static_cast<QWidget*>(BuscaIdentidade), static_cast<QWidget*>(BuscaCPF),
                       static_cast<QWidget*>(BuscaMatricula), static_cast<QWidget*>(BuscaGaveta),
                       static_cast<QWidget*>(BuscaGaveta2), static_cast<QWidget*>(BuscaProntuario),
                       static_cast<QWidget*>(Primeiro), static_cast<QWidget*>(Anterior),
                       static_cast<QWidget*>(Proximo), static_cast<QWidget*>(Ultimo),
                       static_cast<QWidget*>(Auditoria)})
        b->setEnabled(navegando);
    Incluir->setEnabled(navegando && PacPodeIncluir);
    Alterar->setEnabled(navegando && PacPodeAlterar && temRegistro);
    Excluir->setEnabled(navegando && PacPodeExcluir && temRegistro);
    BitBtn8->setEnabled(navegando && PacPodeAlterar && temRegistro);

    for (QWidget* b : {static_cast<QWidget*>(Confirmar), static_cast<QWidget*>(NaoConfirmar),
                       static_cast<QWidget*>(BotaoAlerta), static_cast<QWidget*>(BotaoAtertaCancela),
                       static_cast<QWidget*>(BotaoCEPLocal), static_cast<QWidget*>(BotaoEtnia),
                       static_cast<QWidget*>(EditAviso)})
        b->setEnabled(edita);
    BotaoCopiaEndereco->setEnabled(estado == db::State::Insert);
    BotaoCEPInternet->setEnabled(
        IniConfig && !IniConfig->readString(QStringLiteral("paciente"), QStringLiteral("paginacep")).trimmed().isEmpty());
    BotaoCEPCadastro->setEnabled(true);

    Estado->setText(ui::EntryForm::stateText(estado));
    // The lock depends on whether a patient is being included, so it has to be worked out again at
    // each change of state.
    TravaDadosFixos();
}

void TCad_Pacientes::TravaDadosFixos()
{
    if (!Dados || !Dados->Paciente->active())
        return;
    // The lock spares user number 1 and any new patient, whose identifying data still has to be
    // entered.
    const bool trava = xblq && Dados->UsuarioLogado() != 1 && !incluindo();
    const QStringList& livres = WS_UNIDADE::livresNoBloqueio();
    for (QWidget* w : caixas_) {
        auto* c = dynamic_cast<ui::DataControl*>(w);
        // Memos and boxes tagged 30 are left out, so their own read-only setting is neither
        // imposed nor lifted here.
        if (!c || w->property("tag").toInt() == 30 || qobject_cast<ui::DBMemo*>(w))
            continue;
        // This both locks and releases. With the lock on, A_NOME becomes read-only and CEP stays
        // open; with it off, all the boxes that get here are opened again.
        c->setDataReadOnly(trava && !livres.contains(c->dataField().toUpper()));
    }
}

// The box for the plan's subdivisions is hidden when there are none to choose. While the list is
// closed, its visibility stays as it was.
void TCad_Pacientes::reabreConvPlano()
{
    if (!ConvPlano->active())
        return;
    w_Plano->setVisible(!ConvPlano->isEmpty());
}

// Redraws what depends on the patient's contents. The shared plan list is first moved to the
// patient's plan, because the layout read from it decides which panels and boxes appear.
void TCad_Pacientes::DataSourceDataChange()
{
    namespace d = WS_UNIDADE;
    if (!Dados)
        return;
    db::DataSet& p = *Dados->Paciente;
    db::DataSet& convenio = *Dados->Convenio;
    w_NASC->setToolTip(QString());
    // The plan meant below is the row of the main data module's plan list.
    if (p.active() && !p.isEmpty() && convenio.active() && !p.field(QStringLiteral("CONVENIO")).isNull() &&
        d::texto(convenio, "CONVENIO") != p.field(QStringLiteral("CONVENIO")).asString())
        convenio.locate(QStringLiteral("CONVENIO"), p.field(QStringLiteral("CONVENIO")).value());
    // Compared again after the search, since the plan may not be in the list. The layout is then
    // -1, and the previous patient's plan isn't used by mistake.
    const bool noPlano = convenio.active() && !convenio.isEmpty() && p.active() && !p.isEmpty() &&
                         d::texto(convenio, "CONVENIO") == p.field(QStringLiteral("CONVENIO")).asString();
    const int layout = noPlano ? d::texto(convenio, "FROMCONVENIO").toInt() : -1;
    reabreConvPlano();
    // 3. The deposit of private-payment patients.
    PanelCaucao->setVisible(layout == 13);
    // Both "010" and "10" keep the identity label, as does an empty nationality; any other code is
    // labelled as a passport.
    const QString nacionalidade = d::texto(p, "NACIONALIDADE").trimmed();
    LabelIdentidade->setText(!nacionalidade.isEmpty() && nacionalidade != QLatin1String("010") &&
                                     nacionalidade != QLatin1String("10")
                                 ? QStringLiteral("Passaporte")
                                 : QStringLiteral("Doc Identidade"));
    // 5. Inactive patients stand out in red.
    const bool inativo = d::texto(p, "ATIVO") == QLatin1String("N");
    // The group paints its own background only for an inactive patient; without this, the red in
    // the palette might not show.
    Grupo1->setAutoFillBackground(inativo);
    QPalette pg = Grupo1->palette();
    pg.setColor(QPalette::Window, inativo ? QColor(Qt::red) : QColor(Qt::white));
    pg.setColor(QPalette::WindowText, inativo ? QColor(Qt::white) : QColor(0, 0, 128));
    Grupo1->setPalette(pg);
    for (QLabel* l : {LabelNome, LabelConvenio, LabelTitular, LabelApelido, LabelMatricula}) {
        QPalette pl = l->palette();
        const bool marinho = l == LabelConvenio;
        pl.setColor(QPalette::WindowText, inativo ? QColor(Qt::white) : (marinho ? QColor(0, 0, 128) : QColor(Qt::black)));
        l->setPalette(pl);
    }
    // Remembered so that DestacaCampoFocado can keep the name box red without reading the patient
    // again.
    Grupo1->setProperty("inativo", inativo);
    d::pinta(w_Nome, xMudaCorPacDesat == QLatin1String("S") && inativo ? QColor(Qt::red) : CorCampo());
    if (OperadoraDeCartao()) {
        LabelValidade->show();
        DBEdit9->show();
    } else {
        // Layouts 8, 10 and 13 hide the validity and product boxes. An unknown plan, with -1,
        // shows them.
        const bool mostra = layout != 10 && layout != 8 && layout != 13;
        for (QWidget* w : {static_cast<QWidget*>(LabelValidade), static_cast<QWidget*>(DBEdit9),
                           static_cast<QWidget*>(LabelProduto), static_cast<QWidget*>(DBEdit10)})
            w->setVisible(mostra);
    }
    // The photo follows the patient shown.
    CarregaFoto(false);
}

// Repaints all the boxes in order of priority: focus first, then the red name of an inactive
// patient, then an empty required box, and last the normal colour.
void TCad_Pacientes::DestacaCampoFocado()
{
    namespace d = WS_UNIDADE;
    QWidget* foco = focusWidget();
    for (QWidget* w : caixas_) {
        // A composite box may give the focus to a widget inside it, so a focused descendant counts
        // as well.
        const bool focado = w == foco || (foco && w->isAncestorOf(foco));
        if (focado) {
            d::pinta(w, CorFocado());
            continue;
        }
        if (w == w_Nome && xMudaCorPacDesat == QLatin1String("S") && Grupo1->property("inativo").toBool()) {
            d::pinta(w, QColor(Qt::red));
            continue;
        }
        const bool memo = qobject_cast<ui::DBMemo*>(w) || qobject_cast<ui::DBRichEdit*>(w);
        const bool vazio = d::textoDaCaixa(w).isEmpty();
        // A tag of 1, set by MudaCorObrigatorio, gives xColor while the box is empty and the
        // normal colour once it is filled. Tags 0 and 30 and memos get the normal colour either
        // way.
        d::pinta(w, !memo && w->property("tag").toInt() != 0 && w->property("tag").toInt() != 30 && vazio ? xColor
                                                                                                          : CorCampo());
    }
}

// Reads the requirements from the current row of the shared plan list. With no plan chosen in the
// box it changes nothing, so earlier tags and colours remain.
void TCad_Pacientes::MudaCorObrigatorio()
{
    namespace d = WS_UNIDADE;
    if (!Dados || w_Convenio->currentIndex() < 0 || w_Convenio->currentText().isEmpty())
        return;
    db::DataSet& convenio = *Dados->Convenio;
    const bool brasileiro = d::texto(*Dados->Paciente, "NACIONALIDADE") == QLatin1String("010");
    for (const d::Exigido& e : d::kExigidos) {
        QWidget* w = caixaDe(QLatin1String(e.coluna));
        if (!w)
            continue;
        bool exigido = d::texto(convenio, e.flag) == QLatin1String("1");
        // The CPF is demanded only when the nationality is "010", even if the plan requires it, so
        // a foreign patient isn't asked for one.
        if (QLatin1String(e.coluna) == QLatin1String("A_CPF"))
            exigido = exigido && brasileiro;
        // The tag outlasts this call: DestacaCampoFocado reads it at each change of focus without
        // going back to the plan.
        w->setProperty("tag", exigido ? 1 : 0);
        if (!exigido)
            d::pinta(w, CorCampo());
        else if (!e.soVazio || d::textoDaCaixa(w).isEmpty())
            d::pinta(w, xColor);
        else
            d::pinta(w, CorCampo());
    }
}
