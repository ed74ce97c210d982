// The appointment book's lookups: patient, plan, procedure, requesting professional,
// business unit and the book's professional, reached from the grid's keys and ellipsis
// buttons, the edit panel's boxes and buttons; the refresh timer rests while a list is
// open. And "Novo Paciente": the registry on a new patient filled from the booking.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "data/agenda/xAgendaComum.h"
#include "data/consulta/pickers/xConsultaConvenio.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/agenda/xRegMarcacaoGrade.h"
#include "registry/Pacientes.h"
#include "registry/xConsultaListaPac.h"

namespace {

// The refresh timer stopped while a list is open, and put back as it was.
class TempoParado {
public:
    // The timer's state is taken in the initialiser, before the body stops it; read afterwards it
    // would be false and nothing would start again. A null timer is accepted.
    explicit TempoParado(QTimer* t) : timer_(t), ativo_(t && t->isActive())
    {
        if (timer_)
            timer_->stop();
    }
    // Runs on each way out of the scope, exceptions included. A timer found stopped stays stopped,
    // so of two nested guards the outer one restarts it.
    ~TempoParado()
    {
        if (ativo_)
            timer_->start();
    }
    TempoParado(const TempoParado&) = delete;
    TempoParado& operator=(const TempoParado&) = delete;

private:
    QTimer* timer_;
    bool ativo_;
};

// F1 (nothing typed) or a letter A-Z (the letter); none for any other key.
std::optional<QString> teclaDeBusca(const QKeyEvent* e)
{
    const int k = e->key();
    if (k == Qt::Key_F1)
        return QString();
    // Shift is let through, while Ctrl and Alt combinations are left to their own shortcuts. The
    // key code is the same for both cases, so typing b or B gives "B".
    if (k >= Qt::Key_A && k <= Qt::Key_Z && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QString(QChar(k));
    return std::nullopt;
}

// Moves to edit from Browse alone: a row already in Edit or Insert can take values as it is and
// keeps what was typed.
void poeEmEdicao(db::DataSet& m)
{
    if (m.state() == db::State::Browse)
        m.edit();
}

// The lookups that use this form share one instance, created on first need. The key and the label
// are written on every call, even an empty key, or the letter of the previous search would still
// be there.
TConsulta& consultaDoTipo(const char* tipo, const QString& tecla)
{
    TConsulta* c = Consulta ? Consulta : CriaConsulta();
    c->TeclaInicial = tecla;
    c->Label3->setText(QString::fromLatin1(tipo));
    return *c;
}

// The panel's boxes that open a list on F1 or a letter.
class TeclasDeBusca : public QObject {
public:
    explicit TeclasDeBusca(TRegMarcacao& form) : QObject(&form), form_(form) {}
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        // Starts false so that a lookup cut short by an exception does not count as handled. A
        // true result keeps the key from the box; with false the box types it as usual.
        bool tratada = false;
        ui::guarded([&] { tratada = form_.TeclaDeBusca(static_cast<QWidget*>(alvo), static_cast<QKeyEvent*>(e)); });
        return tratada;
    }

private:
    TRegMarcacao& form_;
};

}  // namespace

// The boxes, the buttons and the grid's columns must exist before this is called: the columns are
// walked once, so one added later gets no ellipsis.
void TRegMarcacao::montaBuscas()
{
    auto* teclas = new TeclasDeBusca(*this);
    // A box added here also needs its branch in TeclaDeBusca, which returns false for one it does
    // not know.
    for (QWidget* w : std::initializer_list<QWidget*>{r_CodigoPac, r_CodConv, r_CodigoProc, w_grupoSUS, DBMedicoSolx, w_Codigo})
        w->installEventFilter(teclas);
    if (auto* grade = dynamic_cast<TGradeMarcacao*>(DBGrid1))
        grade->aoTeclar = [this](QKeyEvent* e) { return DBGrid1KeyDown(e); };
    DBGrid1->onEllipsis = [this](ui::DBGrid&, const QString& campo) { DBGrid1EditButtonClick(campo); };
    for (const auto& c : DBGrid1->columns()) {
        const QString campo = c->fieldName.toUpper();
        // CODIGOAMB has a button but no branch in DBGrid1KeyDown: from the grid, the procedure
        // list opens by the ellipsis and not by F1.
        if (campo == QLatin1String("CODIGOPAC") || campo == QLatin1String("PACIENTE") || campo == QLatin1String("CONVENIO") ||
            campo == QLatin1String("SOLCREMEB") || campo == QLatin1String("UNIDADENEGOCIO") ||
            campo == QLatin1String("CODIGOAMB"))
            c->ellipsis = true;
    }
    ui::connect(SpeedButton11, &QToolButton::clicked, this, [this] { SpeedButton11Click(); });
    ui::connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
    ui::connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    ui::connect(SpeedButton16, &QToolButton::clicked, this, [this] { SpeedButton16Click(); });
}

// Stores the code of the patient chosen in the list. daGrade tells a call from the grid, where the
// registry window is opened too and a typed name may be kept without a registered patient; the
// panel passes false.
void TRegMarcacao::BuscaPaciente(const QString& tecla, bool daGrade)
{
    db::DataSet& m = *Dados->Marcacao;
    TConsultaListaPac* lista = ConsultaListaPac ? ConsultaListaPac : CriaConsultaListaPac();
    lista->btnCadastrar->setVisible(true);
    lista->btnIncluirNome->setVisible(true);
    lista->TeclaInicial = tecla;
    // Editing starts before the list opens, so a row found in Browse stays in Edit even when
    // nobody is chosen.
    poeEmEdicao(m);
    InserePaciente = true;
    if (daGrade) {
        if (!Cad_Pacientes) {
            AbreCad_Pacientes({.incluir = false, .soMostra = true});
            if (janela_)
                janela_->showMaximized();
        }
        Cad_Pacientes->w_Voltar->setText(QStringLiteral("RegMarcacao"));
        // The list is reused between searches, so the answer of an earlier one is cleared before
        // it is read below.
        lista->IncluirSomenteNome = false;
    }
    const double escolha = lista->ShowPaciente();
    if (daGrade && Cad_Pacientes)
        Cad_Pacientes->w_Voltar->clear();
    // 1 means a patient was chosen. InserePaciente then stays raised, as it does when the list
    // ended with Incluir; any other ending lowers it.
    if (escolha == 1)
        m.field(QStringLiteral("CODIGOPAC")).setValue(static_cast<qint64>(lista->CodigoPacNo()));
    else if (!lista->Incluir)
        InserePaciente = false;
    if (daGrade && lista->IncluirSomenteNome)
        m.field(QStringLiteral("PACIENTE")).setValue(lista->w_Busca->text());
}

void TRegMarcacao::BuscaConvenio(const QString& tecla)
{
    TConsultaConvenio* lista = ConsultaConvenio ? ConsultaConvenio : CriaConsultaConvenio();
    lista->TeclaInicial = tecla;
    if (lista->Show() != 1)
        return;
    // A plan was chosen. Editing begins after this, so a cancelled list leaves the row in the
    // state it had, unlike BuscaPaciente.
    const int plano = lista->CodigoConv();
    db::DataSet& m = *Dados->Marcacao;
    poeEmEdicao(m);
    m.field(QStringLiteral("CONVENIO")).setValue(plano);
}

void TRegMarcacao::BuscaProcedimento(const QString& tecla)
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active())
        return;
    const int convenio = m.field(QStringLiteral("CONVENIO")).asInteger();
    // The shared plan table is moved to the booking's plan before the list opens, and left alone
    // when it is already there.
    if (Dados->Convenio->active() && Dados->Convenio->field(QStringLiteral("CONVENIO")).asInteger() != convenio)
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), convenio);
    TConsultaProc* busca = ConsultaProc ? ConsultaProc : CriaConsultaProc();
    busca->TeclaInicial = tecla;
    const QString atual = m.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
    if (!atual.isEmpty())
        busca->PreparaCodigoInicial(atual);
    poeEmEdicao(m);
    if (busca->ShowModalParts() != 1)
        return;
    m.field(QStringLiteral("CODIGOAMB")).setValue(busca->CodigoAMB());
    // isHidden() tells whether the box itself was hidden; isVisible() would also be false when
    // just a parent is off screen.
    if (!w_grupoSUS->isHidden())
        m.field(QStringLiteral("GRUPOSUS")).setValue(busca->Query1->field(QStringLiteral("GRUPOSUS")).value());
}

void TRegMarcacao::BuscaSolicitante(const QString& tecla)
{
    TConsulta& c = consultaDoTipo("MEDICOSOL", tecla);
    db::DataSet& m = *Dados->Marcacao;
    poeEmEdicao(m);
    if (c.ShowMedicoSol() == 1)
        m.field(QStringLiteral("SOLCREMEB")).setValue(c.MedicoSol());
}

void TRegMarcacao::BuscaUnidade(const QString& tecla)
{
    TConsulta& c = consultaDoTipo("UnidadeNegocio", tecla);
    if (c.ShowUnidadeNegocio() != 1)
        return;
    const int unidade = c.UnidadeNegocio();
    db::DataSet& m = *Dados->Marcacao;
    poeEmEdicao(m);
    m.field(QStringLiteral("UNIDADENEGOCIO")).setValue(unidade);
}

// Changes the book's professional, not the booking. setText() does not make the box lose focus, so
// the exit handler is called by hand to act on the new code.
void TRegMarcacao::BuscaProfissional(const QString& tecla)
{
    TConsulta& c = consultaDoTipo("MedicosX", tecla);
    if (c.ShowXMedicos() != 1)
        return;
    w_Codigo->setText(QString::number(c.X_Medicos()));
    w_CodigoExit();
}

bool TRegMarcacao::TeclaDeBusca(QWidget* caixa, QKeyEvent* e)
{
    const std::optional<QString> tecla = teclaDeBusca(e);
    if (!tecla)
        return false;
    // Created after the key test: doing it for every digit typed would put the refresh off each
    // time, as start() begins the interval anew.
    TempoParado parado(AtualizaTempo);
    if (caixa == r_CodigoPac)
        BuscaPaciente(*tecla, false);
    else if (caixa == r_CodConv)
        BuscaConvenio(*tecla);
    else if (caixa == r_CodigoProc || caixa == w_grupoSUS)
        BuscaProcedimento(*tecla);
    else if (caixa == DBMedicoSolx)
        BuscaSolicitante(*tecla);
    else if (caixa == w_Codigo)
        BuscaProfissional(*tecla);
    else
        return false;
    return true;
}

void TRegMarcacao::SpeedButton11Click()
{
    TempoParado parado(AtualizaTempo);
    BuscaPaciente(QString(), false);
}

void TRegMarcacao::SpeedButton13Click()
{
    TempoParado parado(AtualizaTempo);
    BuscaConvenio(QString());
}

bool TRegMarcacao::DBGrid1KeyDown(QKeyEvent* e)
{
    // Here the guard comes first, so each key handed in restarts an active timer's interval, even
    // one that opens no list.
    TempoParado parado(AtualizaTempo);
    posicionaMedicos(medicoSelecionado());
    const ui::GridColumn* coluna = DBGrid1->selectedColumn();
    const QString campo = coluna ? coluna->fieldName.toUpper() : QString();
    const std::optional<QString> tecla = teclaDeBusca(e);
    // A letter in the name column is the name being typed.
    if (!tecla || (!tecla->isEmpty() && campo == QLatin1String("PACIENTE")))
        return false;
    if (!Dados->Marcacao->active())
        return false;
    // PACIENTE arrives here with F1 alone: M pressed in CODIGOPAC opens the list with "M", while
    // in PACIENTE it has already returned false as part of a name.
    if (campo == QLatin1String("CODIGOPAC") || campo == QLatin1String("PACIENTE"))
        BuscaPaciente(*tecla, true);
    else if (campo == QLatin1String("CONVENIO"))
        BuscaConvenio(*tecla);
    else if (campo == QLatin1String("SOLCREMEB"))
        BuscaSolicitante(*tecla);
    else if (campo == QLatin1String("UNIDADENEGOCIO"))
        BuscaUnidade(*tecla);
    else
        return false;
    return true;
}

void TRegMarcacao::DBGrid1EditButtonClick(const QString& nome)
{
    TempoParado parado(AtualizaTempo);
    const QString campo = nome.toUpper();
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active())
        return;
    if (campo == QLatin1String("CODIGOPAC") || campo == QLatin1String("PACIENTE")) {
        // A booking without a patient code goes to the list; one that has a code gets the menu
        // instead.
        if (m.field(QStringLiteral("CODIGOPAC")).asLargeInt() == 0)
            BuscaPaciente(QString(), true);
        else
            PopupMenu1->popup(QPoint(200, 300));
    } else if (campo == QLatin1String("UNIDADENEGOCIO")) {
        BuscaUnidade(QString());
    } else if (campo == QLatin1String("CONVENIO")) {
        BuscaConvenio(QString());
    } else if (campo == QLatin1String("SOLCREMEB")) {
        BuscaSolicitante(QString());
    } else if (campo == QLatin1String("CODIGOAMB")) {
        BuscaProcedimento(QString());
    }
}

// The checks come first: the professional's state, the plan restriction and the access right.
// After them the registry opens on a new record, and name, plan and phones are copied if the
// booking has a name.
void TRegMarcacao::SpeedButton5Click()
{
    db::DataSet& m = *Dados->Marcacao;
    const int medico = w_Codigo->text().trimmed().toInt();
    if (PesquisaMed->active())
        PesquisaMed->locate(QStringLiteral("A_MEDICOS"), medico);
    // The book's list holds the active professionals only: the state is read from the registry.
    if (agenda::Valor(*Dados, QStringLiteral("SELECT ATIVO FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                      {{QStringLiteral("A_MEDICOS"), medico}})
            .toString() == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Profissional encontra-se Inativo"));
    const QVariant plano = m.active() ? m.field(QStringLiteral("CONVENIO")).value() : QVariant();
    if (!plano.isNull()) {
        const QVariantMap restricao = agenda::Linha(
            *Dados,
            QStringLiteral("SELECT FIRST 1 TIPO FROM MEDICOREST WHERE A_MEDICOS = :A_MEDICOS AND CONVENIO = :CONVENIO"),
            {{QStringLiteral("A_MEDICOS"), medico}, {QStringLiteral("CONVENIO"), plano}});
        const QString tipo = restricao.value(QStringLiteral("TIPO")).toString().trimmed();
        // A restriction row with blank TIPO or "1" refuses; with "2" it passes. The map is tested
        // too, because a missing row also gives a blank TIPO and would refuse plans that have no
        // restriction.
        if (!restricao.isEmpty() && (tipo.isEmpty() || tipo == QLatin1String("1")))
            ui::Dialogs::refuse(ui::Warning,
                                QStringLiteral("Profissional não pode realizar esse tipo de atendimento nesse Convênio"));
    }
    if (!VerificaAcesso(QStringLiteral("Pacientes"), 0, 0, -1, QStringLiteral("F")))
        return;
    // Whatever was being typed in an open registry is dropped here, before the new record is asked
    // for.
    if (Cad_Pacientes && Dados->Paciente->active() && Dados->Paciente->state() != db::State::Browse)
        Dados->Paciente->cancel();
    TCad_Pacientes* cadastro = AbreCad_Pacientes({.incluir = true, .voltar = QStringLiteral("RegMarcacao")});
    if (!cadastro)
        return;
    cadastro->w_Voltar->setText(QStringLiteral("RegMarcacao"));
    db::DataSet& pac = *Dados->Paciente;
    if (pac.state() != db::State::Insert)
        return;   // no right to include
    QString nome = m.active() ? m.field(QStringLiteral("PACIENTE")).asString() : QString();
    if (!nome.trimmed().isEmpty()) {
        while (!nome.isEmpty() && nome.back().isSpace())
            nome.chop(1);
        pac.field(QStringLiteral("A_NOME")).setValue(nome.toUpper());
        pac.field(QStringLiteral("CONVENIO")).setValue(plano);
        // Only a whole number: a short one is a typing slip, not a phone.
        const auto fone = [&](const char* de, const char* para) {
            const QString v = m.field(QString::fromLatin1(de)).asString();
            // Ten characters or more, punctuation counted: "3333-4444" has 9 and is left out, "11
            // 3333-4444" has 12 and is copied. The trimmed text is measured, but the value goes
            // over untrimmed.
            if (v.trimmed().size() > 9)
                pac.field(QString::fromLatin1(para)).setValue(v);
        };
        fone("TELEFONE", "TELEFONE");
        fone("TELEFONEAUX", "CELULAR");
    }
    cadastro->w_Matricula->setFocus();
}
