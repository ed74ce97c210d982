// The pages around the record editors that show the patient rather than the
// attendance: the desk's patient record with its calculated fields, the family-health
// unit with the household's housing, the fees page's earlier procedures, the scanned
// record and the help page.
#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "core/xAjudaOnline.h"
#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Builds the desk's patient-side pages at run time and loads their data when their tabs are shown.
// ligaPaginaPaciente comes first: it creates the buttons, grid and image boards and connects the
// handlers, whose tab changes are ignored while criando_ is set. From then on the data follows two
// shared datasets of dados_: CPS1, the current attendance, and Paciente, the patient row from
// which the family and housing queries take their values. An edit of the Paciente row switches the
// housing buttons on, and an edit of RegistroPaciente also tries to bring CPS1 into edit.
constexpr int kLinhaCondicaoFamilia = 1;

bool emEdicao(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// The image bank standing at `widget`, made the desk's own when an empty panel stands there.
QWidget* garanteQuadro(QWidget*& membro, QWidget* pagina, const char* nome)
{
    // A member that already is a board is returned untouched, so a second call changes nothing.
    // The cast also gives null for a null member, so an absent widget goes on to be created.
    if (qobject_cast<BancoImagensQuadro*>(membro) || !pagina)
        return membro;
    // The old widget is remembered here because membro is overwritten on the next step and the old
    // one is still needed for the swap.
    QWidget* antigo = membro;
    membro = BancoImagensQuadro::Cria(pagina);
    membro->setObjectName(QString::fromLatin1(nome));
    if (!pagina->layout())
        new QVBoxLayout(pagina);
    // replaceWidget keeps the position in the layout and returns the old layout item, which the
    // caller owns and has to delete. The old widget itself is not freed by that and goes
    // separately below.
    if (antigo && antigo->parentWidget() == pagina)
        delete pagina->layout()->replaceWidget(antigo, membro);
    else
        pagina->layout()->addWidget(membro);
    delete antigo;
    return membro;
}

}  // namespace WS_UNIDADE
}  // namespace

// Trims before comparing, so " 2 " still gives "Cas.". A code outside 1 to 4, an empty one
// included, gives "Out".
QString TCad_CPSMed::EstadoCivilCurto(const QString& civil)
{
    const QString c = civil.trimmed();
    if (c == QLatin1String("1"))
        return QStringLiteral("Solt");
    if (c == QLatin1String("2"))
        return QStringLiteral("Cas.");
    if (c == QLatin1String("3"))
        return QStringLiteral("Viu");
    if (c == QLatin1String("4"))
        return QStringLiteral("Disq");
    return QStringLiteral("Out");
}

// Needs the form's pages to exist with their layouts: those of TabUndFamilia and TelaConsumo are
// used without a test, while PanelCPS1 may have none.
void TCad_CPSMed::ligaPaginaPaciente()
{
    namespace d = WS_UNIDADE;
    d_->RegistroPaciente->afterInsert = [this](db::DataSet& ds) { RegistroPacienteAfterInsert(ds); };
    d_->xRegistroPaciente->onStateChange = [this](db::DataSource&) { ui::guarded([this] { xRegistroPacienteStateChange(); }); };

    // The family members by the installation's rule, oldest first.
    d_->UndFamilia->setMasterSource(nullptr);
    // The second of these three lines, index 1, is the condition that PageControl7Change replaces
    // before each opening. The other two stay, so every condition put there has to fit between
    // this SELECT and the ORDER BY.
    d_->UndFamilia->sql().setLines({QStringLiteral("SELECT A_NOME, CODIGOPAC, NASC, SEXO, ESCOLARIDADE, TRABALHO, FR1, FR2, FR3, "
                                               "FR4, FR5, FR6, FR7, FR8, FR9, FR10, FR11, FR12, FR13, FR14, FR15, FR16 FROM PACIENTE"),
                                QStringLiteral("WHERE CODIGOPAC = 0"), QStringLiteral("ORDER BY NASC")});
    // Its CONVENIO and MATRICULA are set by hand in PageControl7Change, so no master source is
    // kept to supply them.
    d_->SMORADIA->setMasterSource(nullptr);
    QFrame* botoes = new QFrame(d_->TabUndFamilia);
    botoes->setObjectName(QStringLiteral("PanelMoradia"));
    auto* lb = new QHBoxLayout(botoes);
    d_->ConfirmarMoradia = new QPushButton(QStringLiteral("Gravar"), botoes);
    d_->ConfirmarMoradia->setObjectName(QStringLiteral("ConfirmarMoradia"));
    d_->CancelarMoradia = new QPushButton(QStringLiteral("Cancelar"), botoes);
    d_->CancelarMoradia->setObjectName(QStringLiteral("CancelarMoradia"));
    lb->addWidget(d_->ConfirmarMoradia);
    lb->addWidget(d_->CancelarMoradia);
    lb->addStretch();
    d_->TabUndFamilia->layout()->addWidget(botoes);
    // Both start disabled because no edit is pending yet; xPacienteStateChange switches them with
    // the state of the Paciente dataset.
    d_->ConfirmarMoradia->setEnabled(false);
    d_->CancelarMoradia->setEnabled(false);
    ui::connect(d_->ConfirmarMoradia, &QPushButton::clicked, this, &TCad_CPSMed::ConfirmarMoradiaClick);
    ui::connect(d_->CancelarMoradia, &QPushButton::clicked, this, &TCad_CPSMed::CancelarMoradiaClick);
    connect(dados_.xPaciente, &db::DataSource::stateChanged, this, [this] { ui::guarded([this] { xPacienteStateChange(); }); });
    ui::connect(d_->PageControl7, &QTabWidget::currentChanged, this, [this] {
        if (!d_->criando_)
            PageControl7Change();
    });

    // The fees page: the surcharge and the procedures of earlier attendances.
    d_->w_Adicional = new QCheckBox(QStringLiteral("Adicionar 30% aos Honorários Medicos"), d_->TelaConsumo);
    d_->w_Adicional->setObjectName(QStringLiteral("w_Adicional"));
    d_->TelaConsumo->layout()->addWidget(d_->w_Adicional);
    ui::connect(d_->w_Adicional, &QCheckBox::clicked, this, &TCad_CPSMed::w_AdicionalClick);
    d_->PanelProcedimentos = new QFrame(d_->TelaConsumo);
    d_->PanelProcedimentos->setObjectName(QStringLiteral("PanelProcedimentos"));
    auto* lp = new QVBoxLayout(d_->PanelProcedimentos);
    lp->setContentsMargins(0, 0, 0, 0);
    d_->GridProcedimentos = new ui::DBGrid(d_->xProcedimentos, d_->PanelProcedimentos);
    d_->GridProcedimentos->setObjectName(QStringLiteral("GridProcedimentos"));
    d_->GridProcedimentos->setGridReadOnly(true);
    lp->addWidget(d_->GridProcedimentos);
    d_->TelaConsumo->layout()->addWidget(d_->PanelProcedimentos);
    ui::connect(d_->CheckBox11, &QCheckBox::clicked, this, &TCad_CPSMed::CheckBox11Click);
    // Called once by hand so that the query, the grid and the panel height agree with the box
    // before the first click. The panel and its grid must already exist at this point.
    CheckBox11Click();
    ui::connect(d_->PageControl2, &QTabWidget::currentChanged, this, [this] {
        if (!d_->criando_ && d_->PageControl2->currentWidget() == d_->tsControleConsumo)
            TabSheet10Show();
    });
    // The tab is tested for null first, because a tab widget without pages returns a null current
    // widget, which would equal a missing tab.
    ui::connect(d_->PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (!d_->criando_ && d_->TabProntuario && d_->PageControl1->currentWidget() == d_->TabProntuario)
            TabProntuarioShow();
    });

    // The scanned paper record and the help page.
    d::garanteQuadro(d_->BancoImagensPront, d_->TabProntuario, "BancoImagensPront");
    d::garanteQuadro(d_->BancoImagens1, d_->TabImagensPaciente, "BancoImagens1");
    d_->SpeedButton10 = new QPushButton(QStringLiteral("Ajuda"), d_->PanelCPS1);
    d_->SpeedButton10->setObjectName(QStringLiteral("SpeedButton10"));
    if (d_->PanelCPS1->layout())
        d_->PanelCPS1->layout()->addWidget(d_->SpeedButton10);
    ui::connect(d_->SpeedButton10, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton10Click);
}

// Both ages are counted against today's date, so they change without the row being saved. A
// missing or invalid NASC gives 0 in Idade instead of reaching IdadeAnos.
void TCad_CPSMed::IBDataSet1CalcFields(db::DataSet& ds)
{
    const QDate nasc = ds.field(QStringLiteral("NASC")).asDate();
    const QDate hoje = QDate::currentDate();
    ds.field(QStringLiteral("Idade")).setValue(nasc.isValid() ? IdadeAnos(hoje, nasc) : 0);
    ds.field(QStringLiteral("IDADECOMPLETA")).setValue(IdadeExtenso(hoje, nasc));
    ds.field(QStringLiteral("ESTCIVIL")).setValue(EstadoCivilCurto(ds.field(QStringLiteral("CIVIL")).asString()));
}

// Refuses an insert into RegistroPaciente: the patient here comes from an attendance, so a new row
// is undone as soon as it appears.
void TCad_CPSMed::RegistroPacienteAfterInsert(db::DataSet& ds)
{
    ui::Dialogs::error(QStringLiteral("Selecione primeiro um atendimento"));
    ds.field(QStringLiteral("OBSERVACAOMED")).clear();
    // The row is cancelled before the throw; with the throw first, the dataset would stay in
    // Insert.
    ds.cancel();
    throw db::Abort();
}

// Reacts only to the move into Edit. The buttons are switched first, so they are right even when
// the attendance then refuses its own edit.
void TCad_CPSMed::xRegistroPacienteStateChange()
{
    if (d_->RegistroPaciente->state() != db::State::Edit)
        return;
    d_->Confirmar->setEnabled(true);
    d_->NaoConfirmar->setEnabled(true);
    d_->BitBtn2->setEnabled(false);
    db::DataSet& cps1 = *dados_.CPS1;
    if (cps1.active() && !cps1.isEmpty() && cps1.state() == db::State::Browse) {
        // A refusal of the attendance's edit leaves the patient's edit as it is.
        try {
            cps1.edit();
        } catch (const db::Abort&) {
        } catch (const db::EngineError&) {
        }
    }
}

// Each arrival at the family tab reloads both of its queries for the current patient, and each
// arrival at another tab closes them.
void TCad_CPSMed::PageControl7Change()
{
    d_->CPSAMEV->checkBrowseMode();
    db::DataSet& pac = *dados_.Paciente;
    if (d_->PageControl7->currentWidget() == d_->TabUndFamilia) {
        // The shared Paciente dataset is directed to this record's patient before coluna reads any
        // value from it.
        if (d_->RegistroPaciente->active() && !d_->RegistroPaciente->isEmpty())
            dados_.FixaPaciente(d_->RegistroPaciente->field(QStringLiteral("CODIGOPAC")).asString());
        // Gives a null value when no patient is loaded. Bound to a parameter, null equals nothing
        // in SQL, so the query then finds no row.
        auto coluna = [&](const char* c) { return pac.active() && !pac.isEmpty() ? pac.field(QString::fromLatin1(c)).value() : QVariant(); };
        d_->UndFamilia->close();
        QString modo;
        // The parameter chooses what makes a family: "1" means the same plan and member number,
        // anything else the same full address, from UF down to NUMERO.
        BuscaParametro(QStringLiteral("unidadefamilia"), modo);
        QVariantMap valores;
        QString condicao;
        if (modo.trimmed() == QLatin1String("1")) {
            // Without a member number there is no family to list (not every patient of the plan).
            if (coluna("MATRICULA").toString().trimmed().isEmpty()) {
                condicao = QStringLiteral("WHERE CODIGOPAC = 0");
            } else {
                condicao = QStringLiteral("WHERE CONVENIO= :CONVENIO AND MATRICULA = :MATRICULA");
                valores = {{QStringLiteral("CONVENIO"), coluna("CONVENIO")}, {QStringLiteral("MATRICULA"), coluna("MATRICULA")}};
            }
        } else {
            condicao = QStringLiteral("WHERE UF = :UF AND CIDADE = :CIDADE AND BAIRRO = :BAIRRO AND ENDERECO = :ENDERECO AND "
                                      "NUMERO = :NUMERO");
            for (const char* c : {"UF", "CIDADE", "BAIRRO", "ENDERECO", "NUMERO"})
                valores.insert(QString::fromLatin1(c), coluna(c));
        }
        // The condition goes in before the parameters, because the two rules use different
        // parameter names and valores holds only those of the rule chosen.
        d_->UndFamilia->sql().setLine(WS_UNIDADE::kLinhaCondicaoFamilia, condicao);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            d_->UndFamilia->param(it.key()).setValue(it.value());
        d_->UndFamilia->open();
        d_->SMORADIA->close();
        // The housing is found by plan and member number under both rules, even when the family
        // was listed by address.
        d_->SMORADIA->param(QStringLiteral("CONVENIO")).setValue(coluna("CONVENIO"));
        d_->SMORADIA->param(QStringLiteral("MATRICULA")).setValue(coluna("MATRICULA"));
        d_->SMORADIA->open();
    } else {
        d_->UndFamilia->close();
        d_->SMORADIA->close();
    }
    if (d_->PageControl7->currentWidget() == d_->TabImagensPaciente) {
        // The prefix keeps the two image sets of a patient apart: code 42 opens "paciente42" here
        // and "prontuario42" in TabProntuarioShow.
        if (auto* q = qobject_cast<BancoImagensQuadro*>(d_->BancoImagens1); q && pac.active() && !pac.isEmpty())
            q->AbreImagens(QStringLiteral("paciente") + pac.field(QStringLiteral("CODIGOPAC")).asString());
    }
}

void TCad_CPSMed::xPacienteStateChange()
{
    if (!d_->ConfirmarMoradia)
        return;
    const bool editando = dados_.Paciente->state() != db::State::Browse && dados_.Paciente->state() != db::State::Inactive;
    d_->ConfirmarMoradia->setEnabled(editando);
    d_->CancelarMoradia->setEnabled(editando);
}

void TCad_CPSMed::ConfirmarMoradiaClick()
{
    if (WS_UNIDADE::emEdicao(*dados_.Paciente))
        dados_.Paciente->post();
}

void TCad_CPSMed::CancelarMoradiaClick()
{
    // The state is tested first, so the question does not appear when there is nothing to cancel.
    if (WS_UNIDADE::emEdicao(*dados_.Paciente) &&
        ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja cancelar as mudanças no registro?"), ui::Warning,
                         ui::Button::No))
        dados_.Paciente->cancel();
}

void TCad_CPSMed::TabSheet10Show()
{
    if (!dados_.CPSControle->active())
        dados_.CPSControle->open();
}

// Only records the choice in dados_.dhe, which is shared; no fee is worked out here.
void TCad_CPSMed::w_AdicionalClick()
{
    dados_.dhe = d_->w_Adicional->isChecked();
}

void TCad_CPSMed::CheckBox11Click()
{
    const bool mostra = d_->CheckBox11->isChecked();
    if (mostra) {
        // Closing before opening makes the list read again each time the box is ticked.
        d_->Procedimentos->close();
        d_->Procedimentos->open();
    } else {
        d_->Procedimentos->close();
    }
    d_->GridProcedimentos->setVisible(mostra);
    d_->PanelTotais->setVisible(mostra);
    // The panel is never hidden, only shrunk from 175 to 20 pixels.
    d_->PanelProcedimentos->setFixedHeight(mostra ? 175 : 20);
}

void TCad_CPSMed::TabProntuarioShow()
{
    auto* q = qobject_cast<BancoImagensQuadro*>(d_->BancoImagensPront);
    db::DataSet& cps1 = *dados_.CPS1;
    if (!q || !cps1.active() || cps1.isEmpty())
        return;
    // The board may have been moved to another parent. Changing the parent hides a widget in Qt,
    // so show has to follow once it is back in this tab's layout.
    if (d_->TabProntuario && q->parentWidget() != d_->TabProntuario) {
        q->setParent(d_->TabProntuario);
        d_->TabProntuario->layout()->addWidget(q);
        q->show();
    }
    q->AbreImagens(QStringLiteral("prontuario") + cps1.field(QStringLiteral("CODIGOPAC")).asString());
}

void TCad_CPSMed::SpeedButton10Click()
{
    // The desk's page of the installation's help site.
    AbreAjudaOnline(5);
}
