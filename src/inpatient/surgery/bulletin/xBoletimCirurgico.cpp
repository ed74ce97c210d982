// Creation, opening and the bulletin's life cycle: the datasets, include, edit, save,
// cancel and delete through the buttons of the bottom bar.
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "core/xRotinasChaves.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "inpatient/surgery/bulletin/xIncNota.h"
#include "inpatient/surgery/bulletin/xInforme.h"
#include "inpatient/surgery/bulletin/xNotaModelo.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeptSubWindow.h"

// Creates the bulletin window with its datasets and takes a bulletin from insert or edit to post,
// cancel or delete. Abre reuses one kept window: Carrega fills NotaSala1 for the attendance, and
// FormActivate then opens what depends on NotaSala1's current row, so that order matters. The
// datasets made here share the TransFatura transaction, which means a commit or rollback made for
// one of them takes in the pending work of the others. The bottom bar reaches the life cycle
// through IncluirClick, whose tag picks the operation.
TBoletimCirurgico* BoletimCirurgico = nullptr;

// The hook lives inside the function, so it is constructed at the first call, whatever the order
// in which static objects elsewhere are initialised. Returning a reference lets one side assign it
// and the other test it and call it.
std::function<void(QWidget* dono)>& AbreAihProcBoletim()
{
    static std::function<void(QWidget*)> gancho;
    return gancho;
}

namespace {
namespace WS_UNIDADE {

using Janela = ui::KeptSubWindow<TBoletimCirurgico>;

// Each entry of `linhas` becomes one SQL line, and the split matters where a line is replaced
// later: Inter2's condition is its third entry, so joining or splitting the entries before it
// would make the replacement hit the wrong text. Callers pass the window as `dono`.
db::DataSet* NovoDataSet(QObject* dono, const QString& nome, const QStringList& linhas)
{
    auto* ds = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, dono);
    ds->setObjectName(nome);
    ds->sql().setLines(linhas);
    return ds;
}

}  // namespace WS_UNIDADE
}  // namespace

// The order of the steps counts: CriaAbas binds its grids to xBoletim and xCirurgias and adds
// pages to PageBoletim, so the datasets and the basic layout must exist before it runs.
TBoletimCirurgico::TBoletimCirurgico(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("BoletimCirurgico"));
    setWindowTitle(QStringLiteral("Boletim de Cirurgia e Anestesia"));
    Agora = [] { return QDateTime::currentDateTime(); };
    Informe = std::make_unique<TInforme>(this);
    CriaDados();
    CriaTela();
    LigaRegras();
    CriaAbas();
    // Only "N", once trimmed, hides the tab; an empty or other value keeps it. removeTab takes the
    // page off the tab bar without deleting it, so TabConsumo and the controls on it remain valid
    // for the code that compares or uses them.
    if (BuscaParametroUsuario(QStringLiteral("VisualizarConsumoCirurgico")).trimmed() == QLatin1String("N"))
        PageBoletim->removeTab(PageBoletim->indexOf(TabConsumo));
    // Starts at "N", so the treatment description stays read-only if the lookup leaves the
    // variable untouched. " N " also gives read-only, while "S" makes it editable.
    QString nome = QStringLiteral("N");
    BuscaParametro(QStringLiteral("BoletimCirurgiaNome"), nome);
    descricaoSomenteLeitura_ = nome.trimmed() == QLatin1String("N");
    CarregaBotoesEdicao(Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    // Called by hand because Carrega has not opened NotaSala1 yet, and the controls need their
    // starting state before that.
    DataSourceStateChange();
    PageBoletim->setCurrentWidget(TabBoletim);
    BoletimCirurgico = this;
}

TBoletimCirurgico::~TBoletimCirurgico()
{
    // The kept-window record outlives this form, so it must drop its pointer here; otherwise
    // Instancia and the next Abre would work on a destroyed window.
    WS_UNIDADE::Janela::of().forget(this);
    // Closing on the way out posts nothing: the window's controls are already going.
    NotaSala1->beforeClose = nullptr;
    // A newer instance may have taken the global over in its constructor; in that case the pointer
    // is left alone.
    if (BoletimCirurgico == this)
        BoletimCirurgico = nullptr;
}

TBoletimCirurgico* TBoletimCirurgico::Instancia()
{
    // Reads the kept window's slot and not the BoletimCirurgico global, which the constructor sets
    // for any instance, kept or not.
    return WS_UNIDADE::Janela::of().form;
}

// Carrega has to come before FormActivate, which takes CODIGOINT from NotaSala1's current row to
// open the treatment periods. On a reused window the same calls replace the previous attendance's
// data.
bool TBoletimCirurgico::Abre(QMdiArea& area, int codigocps)
{
    auto& j = WS_UNIDADE::Janela::of();
    const bool nova = j.ensure(area, [] { return new TBoletimCirurgico; });
    j.form->Carrega(codigocps);
    j.form->PageBoletim->setCurrentIndex(0);
    j.window->showMaximized();
    j.form->FormActivate();
    return nova;
}

bool TBoletimCirurgico::EmEdicao() const
{
    return NotaSala1->state() == db::State::Insert || NotaSala1->state() == db::State::Edit;
}

// Saving goes through IncluirClick(3) and not straight to post(), so the check on the start of
// surgery applies here as it does to the button. Nothing happens when no insert or edit is
// pending.
void TBoletimCirurgico::Conclui(bool gravar)
{
    if (!EmEdicao())
        return;
    if (gravar)
        IncluirClick(3);
    else
        NotaSala1->cancel();
}

void TBoletimCirurgico::CriaDados()
{
    namespace x = WS_UNIDADE;
    // Newest first, so the first() in AbreNotaSala1 lands on the attendance's latest bulletin.
    // With bulletins 40, 52 and 61, number 61 is the one shown on opening.
    NotaSala1 = x::NovoDataSet(this, QStringLiteral("NotaSala1"),
                               {QStringLiteral("SELECT NotaSala1.* FROM NOTASALA1 NotaSala1"),
                                QStringLiteral("WHERE CODIGOINT = :CODIGOCPS"),
                                QStringLiteral("ORDER BY NotaSala1.NUMERO DESC")});
    // Changes are written back by NUMERO alone, and new rows take that number from the generator,
    // so it must stay unique across attendances.
    NotaSala1->setUpdateTable(QStringLiteral("NOTASALA1"), QStringLiteral("NUMERO"));
    NotaSala1->setGeneratorField(QStringLiteral("NUMERO"), QStringLiteral("GEN_NOTASALA1"));
    db::DataSet& n = *NotaSala1;
    n.addField(QStringLiteral("NUMERO"), db::FieldType::Integer).displayLabel = QString::fromUtf8("Número");
    // The columns marked required in this list are the ones a bulletin cannot be posted without:
    // date, attendance, surgeon and billing type.
    n.addField(QStringLiteral("DATA"), db::FieldType::DateTime).required = true;
    n.field(QStringLiteral("DATA")).displayLabel = QStringLiteral("Data e Hora");
    n.addField(QStringLiteral("CODIGOINT"), db::FieldType::Integer).required = true;
    n.field(QStringLiteral("CODIGOINT")).displayLabel = QStringLiteral("Atendimento");
    n.addField(QStringLiteral("TRATAMENTO"), db::FieldType::Integer).displayLabel = QStringLiteral("Tratamento");
    n.addField(QStringLiteral("DESC_TRATAMENTO"), db::FieldType::String, 400);
    n.addField(QStringLiteral("CIRURGIAO"), db::FieldType::Integer).required = true;
    n.field(QStringLiteral("CIRURGIAO")).displayLabel = QString::fromUtf8("Cirurgião");
    n.addField(QStringLiteral("TIPOCOBRANCA"), db::FieldType::String, 1).required = true;
    n.field(QStringLiteral("TIPOCOBRANCA")).displayLabel = QString::fromUtf8("Tipo de Cobrança");
    n.addField(QStringLiteral("TIPOANEST"), db::FieldType::String, 1);
    n.addField(QStringLiteral("ANESTESISTA"), db::FieldType::Integer).displayLabel = QStringLiteral("Anestesista");
    n.addField(QStringLiteral("RESUMOMEDICO"), db::FieldType::Memo);
    n.addField(QStringLiteral("RESUMOANEST"), db::FieldType::Memo);
    n.addField(QStringLiteral("OPME"), db::FieldType::Memo);
    for (const char* c : {"ESTADOCIRURG", "RISCOCIRURG", "USERMEDICO", "USERANESTESISTA", "USER1", "USER2"})
        n.addField(QString::fromLatin1(c), db::FieldType::Integer);
    for (const char* c : {"INICIOCIR", "FINALCIR", "DATA1", "DATA2"})
        n.addField(QString::fromLatin1(c), db::FieldType::DateTime);
    n.addField(QStringLiteral("CID"), db::FieldType::String, 4);
    DataSource = new db::DataSource(NotaSala1, this);
    // Changes start with "Alterar", never by typing into a control.
    DataSource->autoEdit = false;

    NotaSalaMM = x::NovoDataSet(this, QStringLiteral("NotaSalaMM"),
                                {QStringLiteral("select * from notasalamm"), QStringLiteral("where notasala = :numero"),
                                 QStringLiteral("order by datahora"), QStringLiteral("asc")});
    NotaSalaMM->setUpdateTable(QStringLiteral("NOTASALAMM"), QStringLiteral("INDICE;NOTASALA"));
    NotaSalaMM->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_NOTASALAMM"));
    // The master source supplies :numero from the current bulletin, so moving to another bulletin
    // changes the entries listed. Nothing in this unit sets that parameter by hand.
    NotaSalaMM->setMasterSource(DataSource);
    // The link to the bulletin is written when the entry is inserted, so NotaSala1 must already
    // stand on the right row with its NUMERO filled. Agora is called at each insert, which lets a
    // replaced clock take effect after construction.
    NotaSalaMM->afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("DATAHORA")).setValue(Agora());
        ds.field(QStringLiteral("NOTASALA")).setValue(NotaSala1->field(QStringLiteral("NUMERO")).value());
    };
    // Entries are committed as soon as they are posted or deleted. Since the transaction is
    // shared, this also commits whatever else was posted in it and not yet committed.
    auto confirma = [](db::DataSet&) { Dados->conexoes().TransFatura->commitWork(); };
    NotaSalaMM->afterPost = confirma;
    NotaSalaMM->afterDelete = confirma;
    xNotaSalaMM = new db::DataSource(NotaSalaMM, this);

    // Line 3 is the condition the rules replace.
    Inter2 = x::NovoDataSet(this, QStringLiteral("Inter2"),
                            {QStringLiteral("SELECT INTER2.*, TRATAMENTO.NOME, TRATAMENTO.A_CODAMB, CONVENIO.A_NOME "
                                            "FROM INTER2"),
                             QStringLiteral("LEFT JOIN TRATAMENTO ON (TRATAMENTO.TRATAMENTO = INTER2.TRATAMENTO) "
                                            "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = INTER2.CONVENIO)"),
                             QStringLiteral("WHERE INTER2.CODIGOINT = :CODIGOINT"),
                             QStringLiteral("ORDER BY INTER2.INTER2NO")});
    xInter2 = new db::DataSource(Inter2, this);

    Sala = x::NovoDataSet(this, QStringLiteral("Sala"),
                          {QStringLiteral("SELECT SALA, NOME"), QStringLiteral("FROM SALA"), QStringLiteral("ORDER BY NOME")});
    xSala = new db::DataSource(Sala, this);

    // Lists active CRM doctors who have at least one of the three flags: AMB = 'N', EME = 'N' and
    // INTER = 'S' is enough. The inner join also leaves out a doctor whose group is not in
    // GRUPOMED.
    PesquisaMedicos = x::NovoDataSet(
        this, QStringLiteral("PesquisaMedicos"),
        {QStringLiteral("SELECT MEDICOS.A_MEDICOS, MEDICOS.A_NOME, MEDICOS.A_CREMEB FROM MEDICOS"),
         QStringLiteral("INNER JOIN GRUPOMED ON (GRUPOMED.A_GRUPOM = MEDICOS.A_GRUPOM)"),
         QStringLiteral("WHERE MEDICOS.ATIVO = 'S' AND ( MEDICOS.AMB = 'S' OR MEDICOS.EME= 'S'  OR MEDICOS.INTER= 'S') "
                        "AND (MEDICOS.TIPOCONSELHO='CRM')"),
         QStringLiteral("ORDER BY MEDICOS.A_NOME")});
    xPesquisaMedicos = new db::DataSource(PesquisaMedicos, this);

    // The left join keeps the header when the attendance has no responsible doctor, whereas a
    // missing patient or CONVENIO row yields no header at all. A_NOME exists in all three joined
    // tables, hence the aliases: plain for the patient, 1 for CONVENIO, 2 for the doctor.
    Paciente = x::NovoDataSet(
        this, QStringLiteral("Paciente"),
        {QStringLiteral("SELECT CPS1.CODIGOPAC, CPS1.CONVENIO, CPS1.A_DATAFAT, CPS1.A_HORA, CPS1.DATASAIDA, "
                        "CPS1.HORASAIDA, CPS1.PRINCIPAL, CPS1.MEDRESP, CPS1.CODIGOPLA, PACIENTE.A_NOME, "
                        "CONVENIO.A_NOME AS A_NOME1, MEDICOS.A_NOME AS A_NOME2 FROM CPS1"),
         QStringLiteral("INNER JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC) "
                        "INNER JOIN CONVENIO ON (CONVENIO.CONVENIO = CPS1.CONVENIO) "
                        "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS1.MEDRESP)"),
         QStringLiteral("WHERE CPS1.CODIGOCPS = :W_PACIENTE")});

    // SALA is left-joined so that a bulletin without a room still appears in the list.
    Cirurgias = x::NovoDataSet(
        this, QStringLiteral("Cirurgias"),
        {QStringLiteral("SELECT N.NUMERO, N.DATA, N.CODIGOINT, PACIENTE.A_NOME AS NOMEPACIENTE, N.INICIOCIR, "
                        "N.FINALCIR, SALA.NOME FROM NOTASALA1 N"),
         QStringLiteral("INNER JOIN CPS1 ON (CPS1.CODIGOCPS = N.CODIGOINT) INNER JOIN PACIENTE ON "
                        "(PACIENTE.CODIGOPAC = CPS1.CODIGOPAC) LEFT JOIN SALA ON (SALA.SALA = N.SALA)"),
         QStringLiteral("WHERE N.CODIGOINT = :CODIGOINT"), QStringLiteral("ORDER BY N.NUMERO")});
    xCirurgias = new db::DataSource(Cirurgias, this);

    // Filters by patient and not by attendance, so bulletins of earlier stays are included. The
    // INTER2 join gives one line per treatment period of the bulletin's attendance.
    Boletim = x::NovoDataSet(
        this, QStringLiteral("Boletim"),
        {QStringLiteral("SELECT NotaSala1.NUMERO, NotaSala1.DATA, NotaSala1.CODIGOINT, TRATAMENTO.NOME FROM NOTASALA1 "
                        "NotaSala1"),
         QStringLiteral("LEFT JOIN CPS1 ON (CPS1.CODIGOCPS = NotaSala1.CODIGOINT) LEFT JOIN INTER2 ON "
                        "(INTER2.CODIGOINT = NotaSala1.CODIGOINT) LEFT JOIN TRATAMENTO ON (TRATAMENTO.TRATAMENTO = "
                        "INTER2.TRATAMENTO)"),
         QStringLiteral("WHERE CPS1.CODIGOPAC = :CODIGOPAC"), QStringLiteral("ORDER BY NotaSala1.NUMERO"),
         QStringLiteral("DESC")});
    xBoletim = new db::DataSource(Boletim, this);
}

// pacienteatual_ holds the attendance code, not a patient code. It is kept apart from NotaSala1
// because an attendance without bulletins has no row to read it from.
void TBoletimCirurgico::Carrega(int codigocps)
{
    pacienteatual_ = codigocps;
    AbreNotaSala1(codigocps);
}

// The dataset is closed before the parameter changes, so that open() runs the query for the new
// attendance. The patient header is loaded by the same code and therefore also appears when there
// is no bulletin yet.
void TBoletimCirurgico::AbreNotaSala1(int codigocps)
{
    NotaSala1->close();
    NotaSala1->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    NotaSala1->open();
    NotaSala1->first();
    CarregaPaciente(codigocps);
}

void TBoletimCirurgico::FormActivate()
{
    Inter2->close();
    Inter2->param(QStringLiteral("CODIGOINT")).setValue(NotaSala1->field(QStringLiteral("CODIGOINT")).value());
    Inter2->open();
    // Pacotes1 belongs to the shared data module and may be absent. The replaced condition stays
    // in its SQL afterwards, so other users of that dataset see it too.
    if (Dados->Pacotes1) {
        Dados->Pacotes1->close();
        Dados->Pacotes1->sql().setLine(1, QStringLiteral("WHERE PACOTE >= 1"));
        Dados->Pacotes1->open();
    }
    AplicaDescricaoTratamento();
    // The window is kept for the whole run, so rooms and doctors are read again here; otherwise
    // records added since the last activation would be missing from the combos.
    Sala->reopen();
    PesquisaMedicos->reopen();
    QString exige;
    BuscaParametro(QStringLiteral("Anestesistarequired"), exige);
    if (exige.trimmed() == QLatin1String("S"))
        NotaSala1->field(QStringLiteral("ANESTESISTA")).required = false;
}

// ---------------------------------------------------------------- buttons

void TBoletimCirurgico::IncluirClick(int tag)
{
    // The bottom bar's single entry point, also used by Conclui with tag 3. A tag outside 0 to 4
    // does nothing.
    switch (tag) {
    case 0:
        PageBoletim->setCurrentWidget(TabBoletim);
        // A null menu means the empty bulletin has already been appended by MenuModelos, so there
        // is nothing to pop up and no second append must follow.
        if (QMenu* menu = MenuModelos())
            menu->popup(Incluir->mapToGlobal(QPoint(0, Incluir->height())));
        break;
    case 1:
        if (NotaSala1->isEmpty())
            return;
        NotaSala1->edit();
        break;
    case 2:
        if (NotaSala1->isEmpty())
            return;
        if (ui::Dialogs::message(ui::Confirmation, QStringLiteral("Excluir Nota de Sala?"),
                                 {ui::Button::Yes, ui::Button::No}) == ui::Button::No)
            return;
        try {
            NotaSala1->remove();
        } catch (const db::EngineError&) {
            // The bulletin stays: its anaesthesia entries stay with it.
            Dados->conexoes().TransFatura->rollbackWork();
            // The refresh comes after the rollback so that the screen shows the restored row, and
            // the rethrow still lets the caller's error handling report the failed delete.
            NotaSala1->refresh();
            throw;
        }
        break;
    case 3:
        if (!EmEdicao())
            return;
        // The start is demanded only when ExigeInicioCirurgia says so, and before post(), so a
        // refused bulletin stays in edit for the user to complete.
        if (ExigeInicioCirurgia() && NotaSala1->field(QStringLiteral("INICIOCIR")).isNull())
            ui::Dialogs::refuse(ui::Error, QString::fromUtf8("O inicio da cirurgia não pode está em branco. Qualquer "
                                                             "duvida, entrar em contato com o faturamento."));
        NotaSala1->post();
        break;
    case 4:
        NotaSala1->cancel();
        break;
    default:
        break;
    }
}

void TBoletimCirurgico::este1Click()
{
    PageBoletim->setCurrentWidget(TabBoletim);
    // Only opens the insert: the row reaches the table when tag 3 posts it, and tag 4 discards it.
    NotaSala1->append();
    PageControl1->setCurrentWidget(TabRelatorio);
}

// Every post and delete is made durable at once, as on the other desks: a bulletin left in
// the open transaction would be invisible to every other workstation until some later
// commit.
void TBoletimCirurgico::DepoisDeGravar()
{
    Dados->conexoes().TransFatura->commitWork();
    // Cirurgias is a query of its own and does not follow changes in NotaSala1. It is reread only
    // while its tab is in front, because PageBoletimChange reloads it whenever that tab is shown.
    if (PageBoletim->currentWidget() == TabCirurgiasAtuais)
        Cirurgias->reopen();
}
