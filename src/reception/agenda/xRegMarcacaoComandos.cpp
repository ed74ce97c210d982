// The appointment book's small commands: the booking banner, the professional's presence,
// the column switches, the phones into the patient, the patient by document, the help
// page, a new row and the filter switches.
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xAjudaOnline.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

// $BBGGRR colours of the calendar title.
const QColor kAusente(0x00, 0x00, 0x80);
const QColor kAusenteExames(0x99, 0x44, 0x04);   // 279769, $044499
const QColor kNaCasa(0x00, 0x80, 0x00);

}  // namespace

// Tela1 with its layout, TabSheet1, DBGrid1, BotaoNovo and the two check boxes must already exist,
// since they are used here and not created.
void TRegMarcacao::montaComandos()
{
    pnMarcacao = new QWidget(Tela1);
    pnMarcacao->setObjectName(QStringLiteral("pnMarcacao"));
    auto* banner = new QHBoxLayout(pnMarcacao);
    PacienteMarcado = new QLabel(pnMarcacao);
    PacienteMarcado->setObjectName(QStringLiteral("PacienteMarcado"));
    Button1 = new QPushButton(QStringLiteral("Cancelar"), pnMarcacao);
    Button1->setObjectName(QStringLiteral("Button1"));
    banner->addWidget(PacienteMarcado, 1);
    banner->addWidget(Button1);
    banner->setContentsMargins(0, 0, 0, 0);
    // A long name is cut in the banner rather than widening the book.
    PacienteMarcado->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QSizePolicy lugar = pnMarcacao->sizePolicy();
    lugar.setRetainSizeWhenHidden(true);
    pnMarcacao->setSizePolicy(lugar);
    pnMarcacao->hide();
    PanelRemarcar = new QPushButton(QStringLiteral("Copiar/Retorno"), Tela1);
    PanelRemarcar->setObjectName(QStringLiteral("PanelRemarcar"));
    PanelTransferir = new QPushButton(QStringLiteral("Remarcar"), Tela1);
    PanelTransferir->setObjectName(QStringLiteral("PanelTransferir"));
    PanelMarcar = new QPushButton(Tela1);
    PanelMarcar->setObjectName(QStringLiteral("PanelMarcar"));
    SpeedButton15 = new QToolButton(Tela1);
    SpeedButton15->setObjectName(QStringLiteral("SpeedButton15"));
    SpeedButton15->setToolTip(QStringLiteral("Copiar para o cadastro do paciente os telefones da Marcação"));
    Ajuda = new QToolButton(Tela1);
    Ajuda->setObjectName(QStringLiteral("Ajuda"));
    Ajuda->setText(QStringLiteral("?"));
    Ajuda->setToolTip(QStringLiteral("Ajuda"));
    Ajuda->setAccessibleName(QStringLiteral("Ajuda"));
    BotaoAuditoria = new QToolButton(Tela1);
    BotaoAuditoria->setObjectName(QStringLiteral("BotaoAuditoria"));
    BotaoAuditoria->setText(QStringLiteral("Auditória"));
    BotaoAuditoria->setToolTip(QStringLiteral("Auditória - F12"));
    // The row goes into the item at index 1 of Tela1's box layout, so that layout must be built
    // before and keep its order. If either cast finds something other than a box layout, the
    // buttons exist but no layout places them.
    if (auto* caixa = qobject_cast<QBoxLayout*>(Tela1->layout()))
        if (auto* centro = qobject_cast<QBoxLayout*>(caixa->itemAt(1)->layout())) {
            // The armed mode's banner sits in the commands' row below the grid and keeps its
            // place while hidden: arming a mode never moves the rows the user is aiming at.
            auto* linha = new QHBoxLayout;
            for (QWidget* w : std::initializer_list<QWidget*>{PanelTransferir, PanelRemarcar, PanelMarcar,
                                                              SpeedButton15, BotaoAuditoria, Ajuda})
                linha->addWidget(w);
            linha->addWidget(pnMarcacao, 1);
            centro->addLayout(linha);
        }

    auto* busca = new QVBoxLayout(TabSheet1);
    Edit2 = new QLineEdit(TabSheet1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setPlaceholderText(QStringLiteral("Busca Paciente (RG)"));
    SpeedButton14 = new QToolButton(TabSheet1);
    SpeedButton14->setObjectName(QStringLiteral("SpeedButton14"));
    SpeedButton14->setToolTip(QStringLiteral("Busca Paciente"));
    edBuscaPac = new QLineEdit(TabSheet1);
    edBuscaPac->setObjectName(QStringLiteral("edBuscaPac"));
    busca->addWidget(Edit2);
    busca->addWidget(SpeedButton14);
    busca->addWidget(edBuscaPac);
    busca->addStretch();

    // Creates one switch and ties it to its handler. triggered fires after the check mark has
    // flipped, so the handler reads the new state with isChecked(). setChecked() from code does
    // not fire it: the column must then be shown or hidden separately.
    auto chave = [this](QAction*& a, const char* texto, void (TRegMarcacao::*acao)()) {
        a = new QAction(QString::fromUtf8(texto), this);
        a->setCheckable(true);
        DBGrid1->addAction(a);
        ui::connect(a, &QAction::triggered, this, [this, acao] { (this->*acao)(); });
    };
    chave(ExibirProcedimento1, "E&xibir Procedimento", &TRegMarcacao::ExibirProcedimento1Click);
    chave(ExibirSolicitaoAutorizao1, "Exibir Solicitação / Autorização", &TRegMarcacao::ExibirSolicitaoAutorizao1Click);
    chave(ExibirTelefone1, "Exibir &Telefone", &TRegMarcacao::ExibirTelefone1Click);
    chave(ExibirMatrcula1, "Exibir Matrícula", &TRegMarcacao::ExibirMatrcula1Click);

    ui::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connect(SpeedButton15, &QToolButton::clicked, this, [this] { SpeedButton15Click(); });
    ui::connect(SpeedButton14, &QToolButton::clicked, this, [this] { SpeedButton14Click(); });
    ui::connect(Ajuda, &QToolButton::clicked, this, [this] { AjudaClick(); });
    ui::connect(BotaoAuditoria, &QToolButton::clicked, this, [this] { BotaoAuditoriaClick(); });
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    // F12 answers while the focus is in this form or a child of it, leaving the key free in other
    // windows.
    f12->setContext(Qt::WidgetWithChildrenShortcut);
    // Goes through the button, so F12 does nothing while the button is disabled.
    ui::connect(f12, &QShortcut::activated, this, [this] { BotaoAuditoria->click(); });
    ui::connect(BotaoNovo, &QPushButton::clicked, this, [this] { BotaoNovoClick(); });
    // clicked comes from the user and not from setChecked(), so code that changes a box must also
    // enable or disable its fields.
    ui::connect(CheckBoxProc, &QCheckBox::clicked, this, [this] { CheckBoxProcClick(); });
    ui::connect(CheckBoxUnidade, &QCheckBox::clicked, this, [this] { CheckBoxUnidadeClick(); });
}

// Reads the current row at the moment of the call and is not updated afterwards, so the dataset
// must already stand on the intended booking.
void TRegMarcacao::MostraPainelMarcacao()
{
    pnMarcacao->show();
    db::DataSet& m = *Dados->Marcacao;
    if (PageControl1->currentWidget() != Tela1) {
        // Off the agenda, the patient is the search list's current one.
        const QString nome = BuscaMarcacao && BuscaMarcacao->active() && !BuscaMarcacao->isEmpty()
                                 ? BuscaMarcacao->field(QStringLiteral("PACIENTE")).asString()
                                 : QString();
        // With the search list missing, closed or empty the name is blank and the banner holds
        // just the hint.
        PacienteMarcado->setText(nome + QStringLiteral(". Clique duplo para marcar"));
        return;
    }
    // Date, time, patient and professional in a row; the name is cut at 30 characters, so one of
    // 42 loses its last 12.
    PacienteMarcado->setText(m.field(QStringLiteral("DATA")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))
                             + u' ' + m.field(QStringLiteral("HORA")).value().toTime().toString(QStringLiteral("hh:mm"))
                             + u' ' + m.field(QStringLiteral("PACIENTE")).asString().left(30) + u' '
                             + w_Medicos->currentText());
}

void TRegMarcacao::Button1Click()
{
    // All three modes are disarmed without asking which one is on, so Cancelar leaves none armed.
    for (QPushButton* painel : {PanelRemarcar, PanelTransferir, PanelMarcar})
        armaPainel(painel, false);
    pnMarcacao->hide();
}

// A professional counts as present when at least one user linked to the code has no DATASAIDA; a
// second user who has left changes nothing. The answer goes to the group's title and the
// calendar's colour.
void TRegMarcacao::IndicaProfissionalNaCasa(const QString& codigo)
{
    // A blank code keeps the title and colour of the professional shown before.
    if (codigo.trimmed().isEmpty())
        return;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 CODIGO FROM USUARIOS WHERE MEDICO = :MEDICO AND DATASAIDA IS NULL"));
    q.param(QStringLiteral("MEDICO")).setValue(codigo.trimmed());
    q.execute();
    const bool naCasa = q.next();
    q.close();
    GroupBox01->setTitle(naCasa ? QStringLiteral(" Profissional ( Na Casa )") : QStringLiteral(" Profissional "));
    // Present gives kNaCasa, in an exam book too; absent gives kAusenteExames in an exam book and
    // kAusente otherwise.
    CorTituloCalendario = naCasa ? kNaCasa : (EMarcacaoDeExames(windowTitle()) ? kAusenteExames : kAusente);
    // This is the object name Qt gives the calendar's navigation bar. If it is not found, the
    // colour is still kept in CorTituloCalendario and the bar stays as it was.
    if (QWidget* barra = w_Data->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        QPalette p = barra->palette();
        p.setColor(QPalette::Window, CorTituloCalendario);
        // Without this a plain widget does not paint its palette's Window colour.
        barra->setAutoFillBackground(true);
        barra->setPalette(p);
    }
}

void TRegMarcacao::ExibirTelefone1Click()
{
    // Each switch has column numbers of its own, 15 here, then 18, 19 with 20, and 21 below, so
    // one does not undo another.
    mostraColuna(15, ExibirTelefone1->isChecked());
}

void TRegMarcacao::ExibirSolicitaoAutorizao1Click()
{
    mostraColuna(18, ExibirSolicitaoAutorizao1->isChecked());
}

void TRegMarcacao::ExibirProcedimento1Click()
{
    mostraColuna(19, ExibirProcedimento1->isChecked());
    mostraColuna(20, ExibirProcedimento1->isChecked());
}

void TRegMarcacao::ExibirMatrcula1Click()
{
    mostraColuna(21, ExibirMatrcula1->isChecked());
}

// One statement on the patient's row, with the change stamp, then the shared patient
// reread: nothing else of the record is touched (no blanks into empty required columns).
bool TRegMarcacao::gravaTelefonesNoPaciente(bool telefone, bool celular)
{
    db::DataSet& m = *Dados->Marcacao;
    const int codigopac = m.field(QStringLiteral("CODIGOPAC")).asInteger();
    if (codigopac <= 0)
        return false;
    // At least one flag must be true: with both false the SET list would start with a comma. With
    // just celular it reads CELULAR = :CELULAR, A_CODIGO1 = :USUARIO and so on.
    QStringList colunas;
    if (telefone)
        colunas << QStringLiteral("TELEFONE = :TELEFONE");
    if (celular)
        colunas << QStringLiteral("CELULAR = :CELULAR");
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("UPDATE PACIENTE SET ") + colunas.join(QStringLiteral(", "))
             + QStringLiteral(", A_CODIGO1 = :USUARIO, USER2 = :USUARIO, DATA2 = :AGORA WHERE CODIGOPAC = :CODIGOPAC"));
    if (telefone)
        q.param(QStringLiteral("TELEFONE")).setValue(m.field(QStringLiteral("TELEFONE")).value());
    if (celular)
        q.param(QStringLiteral("CELULAR")).setValue(m.field(QStringLiteral("TELEFONEAUX")).value());
    q.param(QStringLiteral("USUARIO")).setValue(CodigoUsuarioLogado());
    q.param(QStringLiteral("AGORA")).setValue(QDateTime::currentDateTime());
    q.param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    q.execute();
    // Committed before the reread below. TransFatura is shared, so other work pending on it is
    // stored at the same time.
    Dados->conexoes().TransFatura->commitWork();
    Dados->FixaPaciente(QString::number(codigopac));
    // A patient being edited is not refreshed, which could lose what is being typed.
    if (Dados->Paciente->active() && Dados->Paciente->state() == db::State::Browse)
        Dados->Paciente->refresh();
    return true;
}

void TRegMarcacao::SpeedButton15Click()
{
    if (Dados->Marcacao->field(QStringLiteral("CODIGOPAC")).asInteger() <= 0) {
        ui::Dialogs::warning(QStringLiteral("O paciente deve está cadastrado"));
        return;
    }
    gravaTelefonesNoPaciente(true, true);
}

// Leaving the phone box offers to copy the phone to the patient, if the parameter is "S" and the
// user agrees. TELEFONE alone is written; the mobile has its own path in DBEdit1Exit.
void TRegMarcacao::r_TelefoneExit()
{
    posicionaMedicos(medicoSelecionado());
    if (parametro("GravarTelMarcacaoNoCadPac") != QLatin1String("S"))
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja Gravar o telefone na ficha do paciente?")))
        return;
    if (Dados->Marcacao->field(QStringLiteral("CODIGOPAC")).asInteger() <= 0) {
        ui::Dialogs::error(QStringLiteral("O paciente deve está cadastrado"));
        return;
    }
    gravaTelefonesNoPaciente(true, false);
    // The patient was updated first, from the value in the booking's current row; now a row in
    // Edit or Insert is posted. In Browse there is nothing to post.
    const db::State estado = Dados->Marcacao->state();
    if (estado == db::State::Edit || estado == db::State::Insert)
        Dados->Marcacao->post();
}

// Fills the patient's mobile from the booking without a question, and just when the patient has
// none: a stored number is kept even if the booking's differs.
void TRegMarcacao::DBEdit1Exit()
{
    const int codigopac = Dados->Marcacao->field(QStringLiteral("CODIGOPAC")).asInteger();
    if (codigopac <= 0)
        return;
    // Brings the shared patient to this booking's before CELULAR is read; otherwise the test could
    // look at another patient's mobile.
    Dados->FixaPaciente(QString::number(codigopac));
    if (!Dados->Paciente->field(QStringLiteral("CELULAR")).asString().trimmed().isEmpty())
        return;
    gravaTelefonesNoPaciente(false, true);
    // Reached after the mobile was copied: the early returns above leave the booking unposted.
    const db::State estado = Dados->Marcacao->state();
    if (estado == db::State::Edit || estado == db::State::Insert)
        Dados->Marcacao->post();
}

void TRegMarcacao::SpeedButton14Click()
{
    const QString documento = Edit2->text().trimmed();
    if (documento.isEmpty())
        return;
    // TIPOEMPRESA "4" looks the text up in MATRICULA, any other value in IDENTIDADE. The match is
    // on the whole trimmed text, so punctuation must be typed as stored.
    const bool porMatricula = Dados->Empresas->field(QStringLiteral("TIPOEMPRESA")).asString() == QLatin1String("4");
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(porMatricula ? QStringLiteral("SELECT FIRST 1 CODIGOPAC FROM PACIENTE WHERE MATRICULA = :DOCUMENTO")
                          : QStringLiteral("SELECT FIRST 1 CODIGOPAC FROM PACIENTE WHERE IDENTIDADE = :DOCUMENTO"));
    q.param(QStringLiteral("DOCUMENTO")).setValue(documento);
    q.execute();
    // When nothing is found, edBuscaPac keeps its former content.
    if (!q.next()) {
        ui::Dialogs::information(QStringLiteral("Paciente não encontrado"));
        return;
    }
    edBuscaPac->setText(q.value(0).toString());
    q.close();
}

void TRegMarcacao::AjudaClick()
{
    AbreAjudaOnline(EMarcacaoDeExames(windowTitle()) ? 53 : 48);
}

void TRegMarcacao::BotaoNovoClick()
{
    // append() comes first, so that HORA goes to the new row and not to the booking that was
    // selected. Nothing is posted here.
    Dados->Marcacao->append();
    Dados->Marcacao->field(QStringLiteral("HORA")).setValue(QTime::currentTime());
    DBGrid1->setFocus();
}

void TRegMarcacao::CheckBoxProcClick()
{
    // The list keeps its choice while disabled, so ticking the box again brings it back.
    DBLookupComboBoxProc->setEnabled(CheckBoxProc->isChecked());
}

void TRegMarcacao::CheckBoxUnidadeClick()
{
    w_Unidade->setEnabled(CheckBoxUnidade->isChecked());
    w_CodUnidade->setEnabled(CheckBoxUnidade->isChecked());
}
