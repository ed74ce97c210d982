// The evolution notes beside the prescription: the list, its commands and checks.
#include "inpatient/prescription/xEvolucoesNotaMed.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "inpatient/prescription/xBotaoNomeado.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xEscolhaTipoEvolucao.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "data/xImagensPrescricao.h"
#include "core/xRotinasGrade.h"

namespace {
namespace WS_UNIDADE {

// True while the record has changes that still wait for a post or a cancel.
bool editandoNota(const db::DataSet& ds)
{
    return ds.state() == db::State::Insert || ds.state() == db::State::Edit;
}

// TIPOMED holds a role or nothing.
void poeTipoMed(db::DataSet& ds, const QString& tipomed)
{
    if (tipomed.isEmpty())
        ds.field(QStringLiteral("TIPOMED")).clear();
    else
        ds.field(QStringLiteral("TIPOMED")).setValue(tipomed);
}

}  // namespace WS_UNIDADE
}  // namespace

// ---------------------------------------------------------------- rules without state

QString TipoEvolucaoNotaMed(const QString& tipo)
{
    // The texts are UTF-8 literals, hence fromUtf8. Codes are compared exactly, so a lowercase "o"
    // is not "O", and an unknown code gives an empty text.
    static const std::pair<const char*, const char*> tipos[] = {
        {"1", "Enfermagem"},     {"2", "Medica"},         {"3", "Nutrição"},
        {"4", "Fisioterapia"},   {"5", "Serviço Social"}, {"6", "Psicologia"},
        {"7", "Observação de Enfermagem"}, {"8", "Fonoaudiologia"}, {"9", "Farmácia"},
        {"O", "Odontologia"},    {"N", "Recem-Nascido"},
    };
    for (const auto& [codigo, texto] : tipos)
        if (tipo == QLatin1String(codigo))
            return QString::fromUtf8(texto);
    return {};
}

// A case-sensitive test of the beginning: "ENFERMEIRO" and "ENFERMAGEM" pass, "TEC ENFERMAGEM"
// does not.
bool FuncaoDeEnfermagem(const QString& funcao)
{
    return funcao.startsWith(QLatin1String("ENFERM"));
}

// ---------------------------------------------------------------- creation

TEvolucoesNotaMed::TEvolucoesNotaMed(TCad_NotaMed& form) : QObject(&form), form_(form), dados_(form.dados())
{
    setObjectName(QStringLiteral("EvolucoesNotaMed"));
    // The dataset and the buttons must exist before the signals are connected and before
    // AtualizaBotoes() runs, because those handlers use them without checking.
    CriaEvolucoes();
    CriaSinaisVitais();
    ui::connect(form.PageControl1(), &QTabWidget::currentChanged, this, [this] { MudouAba(); });
    ui::connect(form.DataSource, &db::DataSource::recordChanged, this, [this] { MudouCabecalho(); });
    AtualizaBotoes();
}

TEvolucoesNotaMed::~TEvolucoesNotaMed() = default;

void TEvolucoesNotaMed::CriaEvolucoes()
{
    const TDados::Conexoes& c = dados_.conexoes();
    Evolucoes = new db::DataSet(c.Fatura, c.TransFatura, this);
    Evolucoes->setObjectName(QStringLiteral("Evolucoes"));
    // Rows whose content is 'SINAIS VITAIS' are kept out of this list. The IS NULL test is needed
    // because a comparison with null is not true in SQL, and notes without content would vanish.
    Evolucoes->sql().setLines({
        QStringLiteral("SELECT E.EVOLUCAO, E.CODIGOCPS, E.DATAHORA, E.CONTEUDO, E.IMPRESSO, E.TIPO, E.TIPOMED, E.IV, "
                       "E.USER1, E.DATA1, E.IP, E.VERSAO, E.USER2, E.DATA2, E.IP1, E.VERSAO1, U.A_NOME"),
        QStringLiteral("FROM EVOLUCAOENF E LEFT JOIN USUARIOS U ON (U.CODIGO = E.USER1)"),
        QStringLiteral("WHERE E.CODIGOCPS = :CODIGOCPS AND (E.CONTEUDO IS NULL OR E.CONTEUDO <> 'SINAIS VITAIS')"),
        QStringLiteral("ORDER BY E.DATAHORA DESC"),
    });
    // Attendance 0 is a placeholder until AbreEvolucoes() sets the one of the header.
    Evolucoes->param(QStringLiteral("CODIGOCPS")).setValue(0);
    Evolucoes->setUpdateTable(QStringLiteral("EVOLUCAOENF"), QStringLiteral("EVOLUCAO"));
    Evolucoes->setGeneratorField(QStringLiteral("EVOLUCAO"), QStringLiteral("GEN_EVOLUCAO"));
    dados_.RegistraChave(*Evolucoes, QStringLiteral("EVOLUCAO"));
    // The name comes from the joined user table, so it must stay out of the updates written to
    // EVOLUCAOENF.
    Evolucoes->addField(QStringLiteral("A_NOME"), db::FieldType::String, 40).providerInUpdate = false;
    Evolucoes->addField(QStringLiteral("TIPOEVOLUCAO"), db::FieldType::String, 30, db::FieldKind::Calculated);
    // The description is worked out from TIPO for display and is not a column of the query.
    Evolucoes->onCalcFields = [](db::DataSet& ds) {
        ds.field(QStringLiteral("TIPOEVOLUCAO")).setValue(TipoEvolucaoNotaMed(ds.field(QStringLiteral("TIPO")).asString()));
    };
    // Runs on each append, for a new note and for a copy alike, so both start with the header's
    // attendance, the same moment in DATAHORA and DATA1, and the logged user as author. Program
    // version and address are cut to 20 and 16 characters.
    Evolucoes->onNewRecord = [this](db::DataSet& ds) {
        const QDateTime agora = form_.Agora();
        ds.field(QStringLiteral("CODIGOCPS")).setValue(atendimentoDoCabecalho());
        ds.field(QStringLiteral("DATAHORA")).setValue(agora);
        ds.field(QStringLiteral("DATA1")).setValue(agora);
        ds.field(QStringLiteral("VERSAO")).setValue(VersaoPrograma.left(20));
        ds.field(QStringLiteral("IP")).setValue(IPLocal.left(16));
        ds.field(QStringLiteral("IV")).setValue(0);
        ds.field(QStringLiteral("IMPRESSO")).setValue(QStringLiteral("N"));
        ds.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
    };
    // Throwing Abort keeps the record out of edit state, and AlterarClick() catches it. Authorship
    // is checked first, so a user refused there does not get the deadline notice too.
    Evolucoes->beforeEdit = [this](db::DataSet&) {
        if (!VerificaDono() || !VerificaPrazo(form_.Agora()))
            throw db::Abort();
    };
    // The marks of the last change are kept apart from those of creation: USER2, DATA2, VERSAO1
    // and IP1 change while USER1 and DATA1 stay.
    Evolucoes->afterEdit = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setValue(form_.Agora());
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma.left(20));
        ds.field(QStringLiteral("IP1")).setValue(IPLocal.left(16));
    };
    // Deleting depends on authorship alone; the deadline applies to editing.
    Evolucoes->beforeDelete = [this](db::DataSet&) {
        if (!VerificaDono())
            throw db::Abort();
    };
    Evolucoes->beforePost = [this](db::DataSet& ds) {
        const int usuario = dados_.UsuarioLogado();
        // Fills a missing author; otherwise an edit records who changed the note. If user 7 edits
        // a note of user 5, USER1 stays 5 and USER2 becomes 7.
        if (form_.EvolucaoEletro.trimmed() != QLatin1String("S")) {
            if (ds.field(QStringLiteral("USER1")).isNull())
                ds.field(QStringLiteral("USER1")).setValue(usuario);
            else if (ds.state() == db::State::Edit)
                ds.field(QStringLiteral("USER2")).setValue(usuario);
        }
        // Whatever the setting, an inserted note belongs to the user logged in when it is posted.
        if (ds.state() == db::State::Insert)
            ds.field(QStringLiteral("USER1")).setValue(usuario);
    };
    const auto reabre = [this](db::DataSet& ds) { dados_.PacienteAfterPost(ds); };
    Evolucoes->afterPost = reabre;
    Evolucoes->afterDelete = reabre;
    xEvolucoes = new db::DataSource(Evolucoes, this);
    // The buttons follow the dataset's state, so the commands do not have to update them one by
    // one.
    ui::connect(xEvolucoes, &db::DataSource::stateChanged, this, [this] { AtualizaBotoes(); });

    QWidget* aba = form_.TabEvolucoes();
    auto* l = new QHBoxLayout(aba);
    auto* esquerda = new QVBoxLayout;
    l->addLayout(esquerda, 1);
    DBGrid13 = new ui::DBGrid(xEvolucoes, aba);
    DBGrid13->setObjectName(QStringLiteral("DBGridEvolucoes"));
    // The grid is for choosing a note; its text is edited in w_Texto1 below.
    DBGrid13->setEditingEnabled(false);
    DBGrid13->addColumn(QStringLiteral("EVOLUCAO"), QStringLiteral("Evolução"), 60);
    DBGrid13->addColumn(QStringLiteral("DATAHORA"), QStringLiteral("Data e Hora"), 110);
    DBGrid13->addColumn(QStringLiteral("IMPRESSO"), QStringLiteral("Imp"), 30);
    DBGrid13->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Usuário"), 200);
    DBGrid13->addColumn(QStringLiteral("TIPOEVOLUCAO"), QStringLiteral("Tipo de Evolução"), 160);
    // The printed flag as a picture, over the list's alternating rows.
    PintaLinhaGrid(*DBGrid13);
    // Index 2 is the IMPRESSO column, the third one added above. Adding or moving a column before
    // it means changing this number.
    DBGrid13->setItemDelegateForColumn(2, new TIconesPrescricaoDelegate(IconeImpressoEvolucao, DBGrid13));
    esquerda->addWidget(DBGrid13, 1);
    auto* titulo = new QLabel(QStringLiteral("Conteudo"), aba);
    titulo->setObjectName(QStringLiteral("PanelConteudo"));
    esquerda->addWidget(titulo);
    w_Texto1 = new ui::DBRichEdit(xEvolucoes, QStringLiteral("CONTEUDO"), aba);
    w_Texto1->setObjectName(QStringLiteral("w_Texto1"));
    esquerda->addWidget(w_Texto1, 2);

    auto* direita = new QVBoxLayout;
    l->addLayout(direita);
    BitBtn84 = BotaoNomeadoNotaMed(aba, direita, QStringLiteral("Evoluçoes"), "BitBtn84");
    BotaoIncluirEvolucao = BotaoNomeadoNotaMed(aba, direita, QStringLiteral("Nova"), "BotaoIncluirEvolucao");
    BotaoGravaEvolucao = BotaoNomeadoNotaMed(aba, direita, QStringLiteral("Gravar"), "BotaoGravaEvolucao");
    NaoConfirmarEvolucao = BotaoNomeadoNotaMed(aba, direita, QStringLiteral("Cancelar"), "NaoConfirmarEvolucao");
    BotaoDeletarEvolucao = BotaoNomeadoNotaMed(aba, direita, QStringLiteral("Apagar"), "BotaoDeletarEvolucao");
    BotaoAlterarEvolucao = BotaoNomeadoNotaMed(aba, direita, QStringLiteral("Alterar"), "BotaoAlterarEvolucao");
    BotaoCopiaEvolucao = BotaoNomeadoNotaMed(aba, direita, QStringLiteral("Copiar"), "BotaoCopiaEvolucao");
    direita->addStretch();
    ui::connect(BitBtn84, &QPushButton::clicked, this, [this] { ImprimeEvolucoesClick(); });
    ui::connect(BotaoIncluirEvolucao, &QPushButton::clicked, this, [this] { NovaClick(); });
    ui::connect(BotaoGravaEvolucao, &QPushButton::clicked, this, [this] { GravarClick(); });
    ui::connect(NaoConfirmarEvolucao, &QPushButton::clicked, this, [this] { CancelarClick(); });
    ui::connect(BotaoDeletarEvolucao, &QPushButton::clicked, this, [this] { ApagarClick(); });
    ui::connect(BotaoAlterarEvolucao, &QPushButton::clicked, this, [this] { AlterarClick(); });
    ui::connect(BotaoCopiaEvolucao, &QPushButton::clicked, this, [this] { CopiarClick(); });
}

// ---------------------------------------------------------------- reactions

int TEvolucoesNotaMed::atendimentoDoCabecalho() const
{
    return form_.AtendimentoDoCabecalho();
}

// The notes are open just while their tab is shown, and leaving it posts a note still being
// written. The vital signs dataset, Evolucao, follows its own tab in the same way once it exists.
void TEvolucoesNotaMed::MudouAba()
{
    QWidget* aba = form_.PageControl1()->currentWidget();
    if (aba == form_.TabEvolucoes())
        AbreEvolucoes();
    else
        FechaEvolucoes();
    if (Evolucao) {
        if (aba && aba == form_.TabSinaisVitais())
            AbreSinaisVitais();
        else
            Evolucao->close();
    }
}

void TEvolucoesNotaMed::MudouCabecalho()
{
    // Reopens just when the list is open, nothing is being edited and the attendance really
    // changed. Moving between prescriptions of one attendance thus keeps the current note, and a
    // half-written one is not disturbed.
    if (Evolucoes->active() && !WS_UNIDADE::editandoNota(*Evolucoes) &&
        Evolucoes->param(QStringLiteral("CODIGOCPS")).value().toInt() != atendimentoDoCabecalho())
        AbreEvolucoes();
}

// Closes first so that the query runs again with the new attendance; also used to open the list
// the first time.
void TEvolucoesNotaMed::AbreEvolucoes()
{
    Evolucoes->close();
    Evolucoes->param(QStringLiteral("CODIGOCPS")).setValue(atendimentoDoCabecalho());
    Evolucoes->open();
    AtualizaBotoes();
}

void TEvolucoesNotaMed::FechaEvolucoes()
{
    // A note left half-written is kept, as when the window loses activation.
    ConcluiEvolucao();
    Evolucoes->close();
    AtualizaBotoes();
}

// Posts a pending note and does nothing in other states, so it can be called without checking
// first. The post goes through beforePost like a save by button.
void TEvolucoesNotaMed::ConcluiEvolucao()
{
    if (WS_UNIDADE::editandoNota(*Evolucoes))
        Evolucoes->post();
}

void TEvolucoesNotaMed::AtualizaBotoes()
{
    // Browsing enables new, delete, change and copy; editing enables save and cancel; a closed
    // list enables none of them. Printing also needs its hook to be installed.
    const db::State s = Evolucoes->state();
    const bool navegando = s == db::State::Browse;
    const bool editando = s == db::State::Insert || s == db::State::Edit;
    for (QPushButton* b : {BotaoIncluirEvolucao, BotaoDeletarEvolucao, BotaoAlterarEvolucao, BotaoCopiaEvolucao})
        b->setEnabled(navegando);
    BitBtn84->setEnabled(navegando && bool(Ganchos_NotaMed().ImprimeEvolucoes));
    BotaoGravaEvolucao->setEnabled(editando);
    NaoConfirmarEvolucao->setEnabled(editando);
}

// ---------------------------------------------------------------- commands

void TEvolucoesNotaMed::NovaClick()
{
    // Created at the first use and kept for the next ones, with the form as its parent.
    if (!EscolhaTipoEvolucao)
        EscolhaTipoEvolucao = new TEscolhaTipoEvolucao(*this, &form_);
    db::DataSet& n = *form_.NotaMed;
    // The flags come from the current prescription. With none, they are empty and all three roles
    // are offered.
    const bool tem = n.active() && !n.isEmpty();
    const auto flag = [&](const char* c) { return tem ? n.field(QString::fromLatin1(c)).asString() : QString(); };
    EscolhaTipoEvolucao->Habilita(flag("PLANTONISTA"), flag("DIARISTA"), flag("ESPECIALISTA"));
    ui::Modal::exec(*EscolhaTipoEvolucao);
    // The dialog itself appends the note, so the insert state tells that a role was chosen; after
    // a cancel the focus stays where it was.
    if (Evolucoes->state() == db::State::Insert)
        w_Texto1->setFocus();
}

// Starts the note but does not save it: append() fills the defaults through onNewRecord, then type
// and role are set, and the record waits for a save or cancel. An empty role is stored as null.
void TEvolucoesNotaMed::NovaEvolucao(const QString& tipo, const QString& tipomed)
{
    if (!Evolucoes->active())
        AbreEvolucoes();
    Evolucoes->append();
    Evolucoes->field(QStringLiteral("TIPO")).setValue(tipo);
    WS_UNIDADE::poeTipoMed(*Evolucoes, tipomed);
}

void TEvolucoesNotaMed::GravarClick()
{
    Evolucoes->post();
    // Goes to the top of the list, which the query sorts from the newest note to the oldest.
    Evolucoes->first();
}

void TEvolucoesNotaMed::CancelarClick()
{
    // Cancelling throws away what was typed, hence the question.
    if (ui::Dialogs::ask(QStringLiteral("Cancelar Atualizações no Registro?")))
        Evolucoes->cancel();
}

void TEvolucoesNotaMed::ApagarClick()
{
    if (!Evolucoes->active() || Evolucoes->isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Excluir Registro?")))
        return;
    try {
        // beforeDelete checks the author and aborts the removal when it is refused.
        Evolucoes->remove();
    } catch (const db::Abort&) {
        // Refused after its notice: the note stays.
    }
}

void TEvolucoesNotaMed::AlterarClick()
{
    if (!Evolucoes->active() || Evolucoes->isEmpty())
        return;
    try {
        // beforeEdit runs both checks here; the text box gets the focus just when they passed.
        Evolucoes->edit();
    } catch (const db::Abort&) {
        return;   // refused after its notice: the note stays as it was
    }
    w_Texto1->setFocus();
}

// Starts a new note with the text and role of the current one. An empty list gives a blank note
// instead.
void TEvolucoesNotaMed::CopiarClick()
{
    if (!Evolucoes->active())
        AbreEvolucoes();
    const bool tem = !Evolucoes->isEmpty();
    // The source values have to be read before append(), which makes the new record the current
    // one.
    const QVariant conteudo = tem ? Evolucoes->field(QStringLiteral("CONTEUDO")).value() : QVariant();
    const QString tipomed = tem ? Evolucoes->field(QStringLiteral("TIPOMED")).asString().trimmed() : QString();
    Evolucoes->append();
    Evolucoes->field(QStringLiteral("CONTEUDO")).setValue(conteudo);
    WS_UNIDADE::poeTipoMed(*Evolucoes, tipomed);
    // A copy becomes a type "2" note whatever the type of its source, so copying a nursing note,
    // type "1", gives a medical one.
    Evolucoes->field(QStringLiteral("TIPO")).setValue(QStringLiteral("2"));
    Evolucoes->field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
    // The copy is not yet in the database at this point: the record stays in insert state until it
    // is saved.
    ui::Dialogs::warning(QStringLiteral("Cópia realizada com sucesso"));
    w_Texto1->setFocus();
}

void TEvolucoesNotaMed::ImprimeEvolucoesClick()
{
    // Without an installed hook the command does nothing, in line with the button being disabled
    // then.
    if (const auto& imprime = Ganchos_NotaMed().ImprimeEvolucoes)
        imprime(form_);
}

// ---------------------------------------------------------------- checks

bool TEvolucoesNotaMed::VerificaDono()
{
    // Author and logged user are compared as text with the blanks trimmed, so "12 " matches user
    // 12.
    const db::Field& autor = Evolucoes->field(QStringLiteral("USER1"));
    if (autor.asString().trimmed() == QString::number(dados_.UsuarioLogado()))
        return true;
    if (!autor.isNull()) {
        const QVariant nome =
            db::scalar(*dados_.conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                       {{QStringLiteral("C"), autor.value()}}, dados_.conexoes().TransFatura);
        // The notice needs a name to show, so an author who is not found among the users brings up
        // no message.
        if (!nome.isNull()) {
            const QString usuario = dados_.Vendedor->field(QStringLiteral("A_NOME")).asString();
            ui::Dialogs::information(QStringLiteral("Atenção! Esse Registro não foi feito por você ") + usuario +
                                     QStringLiteral("\rEsse Registro foi feito pelo usuário ") + nome.toString() +
                                     QStringLiteral("\rImpossivel Alterar"));
        }
    }
    // Decides for a note that is not the user's own, including one without an author: it passes
    // just when EvolucaoEletro is "S".
    return form_.EvolucaoEletro.trimmed() == QLatin1String("S");
}

bool TEvolucoesNotaMed::VerificaPrazo(const QDateTime& agora)
{
    // The deadline applies just when this setting is "S"; with another value a note can be changed
    // whatever its date.
    if (form_.TravaEvolucao24h.trimmed() != QLatin1String("S"))
        return true;
    // The limit is the end of the note's calendar day, not a count of hours. A note of 3 May 23:50
    // can still be changed at 23:55, but on 4 May the day's start, 00:00, is later than the note
    // and it is refused.
    if (QDateTime(agora.date(), QTime(0, 0)) <= Evolucoes->field(QStringLiteral("DATAHORA")).asDateTime())
        return true;
    ui::Dialogs::warning(QStringLiteral("Atenção\rNão é possivel modificar a evolução\rprazo de alteração esgotado!"));
    return false;
}
