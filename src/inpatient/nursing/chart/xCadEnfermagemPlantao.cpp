// "Passagem Plantão": the handover entries of the attendance with their consultants and
// specialties, written and changed by their authors only, and the day's handover print.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "inpatient/nursing/prints/xRelPassaPlantao.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xColunasGrade.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowBar.h"
#include "platform/ui/FlowLayout.h"

namespace {
namespace WS_UNIDADE {

// Builds the handover tab around one dataset, PassaPlantao, whose events fill in defaults, look up
// names and apply the author rule. CriaPlantao has to run before the other methods, since they use
// the dataset and widgets it makes. The grid and memos share one data source, and each change of
// its state goes to AtualizaBotoesPlantao. A store or delete commits, reopens the list through
// AbrePlantao and returns to the same entry where it can. Printing is separate: it turns the check
// boxes and the reference date into a filter for a report that is created once.
QPushButton* botaoPlantao(QLayout* l, QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    l->addWidget(b);
    return b;
}

}  // namespace WS_UNIDADE
}  // namespace

// TabSheet3 must already exist with the vertical layout CriaAbas gives it, because the widgets are
// added to that layout here. The list itself stays closed: AbrePlantao opens it.
void TCad_Enfermagem::CriaPlantao()
{
    namespace d = WS_UNIDADE;
    // The dataset works in the transaction of CPS1, so the commit made after a store or delete
    // also ends whatever else is pending in that transaction.
    PassaPlantao = new db::DataSet(dados_.CPS1->database(), dados_.CPS1->transaction(), this);
    PassaPlantao->setObjectName(QStringLiteral("PassaPlantao"));
    // The specialty's code is text in its table: only a numeric one can match.
    PassaPlantao->sql().setLines(
        {"SELECT PASSAPLANTAO.*, ESPECIALIDADE.NOME, MEDICOS.A_NOME FROM PASSAPLANTAO",
         "LEFT JOIN ESPECIALIDADE ON (PASSAPLANTAO.ESPEC = CASE WHEN TRIM(ESPECIALIDADE.CODESP) SIMILAR TO '[0-9]{1,9}' "
         "THEN CAST(TRIM(ESPECIALIDADE.CODESP) AS INTEGER) END) "
         "LEFT JOIN MEDICOS ON (PASSAPLANTAO.CODMEDICO = MEDICOS.A_MEDICOS)",
         "WHERE PASSAPLANTAO.CODIGOCPS = :CODIGOCPS", "ORDER BY PASSAPLANTAO.DATA DESC, PASSAPLANTAO.INDICE DESC"});
    // The SELECT joins three tables, so writes are aimed at PASSAPLANTAO alone, with INDICE as the
    // key. A_NOME and NOME are joined columns for display.
    PassaPlantao->setUpdateTable(QStringLiteral("PASSAPLANTAO"), QStringLiteral("INDICE"));
    PassaPlantao->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PASSAPLANTAO"));
    db::DataSet& pp = *PassaPlantao;
    pp.addField(QStringLiteral("DATA"), db::FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    // A doctor's code fills in the name, the CRM and the specialty code. NOME is not written here:
    // that is left to the validator of ESPEC.
    pp.addField(QStringLiteral("CODMEDICO"), db::FieldType::Integer).onValidate = [this](db::Field& f) {
        db::Statement q(*PassaPlantao->database(), PassaPlantao->transaction());
        q.setSql(QStringLiteral("SELECT A_NOME, A_CREMEB, ESPECIAL FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"));
        q.param("A_MEDICOS").setValue(f.value());
        q.execute();
        // A null or unknown code is not refused: achou stays false and the three dependent fields
        // are cleared, so no data of the previous doctor remains.
        const bool achou = !f.isNull() && q.next();
        bool ok = false;
        // The register number is text in MEDICOS and is kept only when all of it is a number: "
        // 1234 " gives 1234, while "12-A" or an empty text leaves ok false and CRM null.
        const int crm = achou ? q.value(1).toString().trimmed().toInt(&ok) : 0;
        const int espec = achou ? q.value(2).toString().trimmed().toInt() : 0;
        const QVariant nome = achou ? q.value(0) : QVariant();
        const bool temEspec = achou && !q.value(2).toString().trimmed().isEmpty();
        if (achou)
            q.close();
        PassaPlantao->field(QStringLiteral("A_NOME")).setValue(nome);
        PassaPlantao->field(QStringLiteral("CRM")).setValue(ok ? QVariant(crm) : QVariant());
        PassaPlantao->field(QStringLiteral("ESPEC")).setValue(temEspec ? QVariant(espec) : QVariant());
    };
    // CODESP is text, so the integer code is compared as a string. A null code skips the query and
    // clears the name, and FIRST 1 keeps the result to one row if a code is repeated.
    pp.addField(QStringLiteral("ESPEC"), db::FieldType::Integer).onValidate = [this](db::Field& f) {
        const QVariant nome =
            f.isNull() ? QVariant()
                       : db::scalar(*PassaPlantao->database(),
                                    QStringLiteral("SELECT FIRST 1 NOME FROM ESPECIALIDADE WHERE TRIM(CODESP) = :CODESP"),
                                    {{"CODESP", f.asString().trimmed()}}, PassaPlantao->transaction());
        PassaPlantao->field(QStringLiteral("NOME")).setValue(nome);
    };
    // DATA and DATASINC1 take the same instant from one reading of the clock. DATA can still be
    // changed in the grid, while DATASINC1 has no column there.
    pp.afterInsert = [this](db::DataSet& r) {
        const QDateTime agora = QDateTime::currentDateTime();
        r.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
        r.field(QStringLiteral("DATA")).setValue(agora);
        r.field(QStringLiteral("DATASINC1")).setValue(agora);
        r.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
    };
    // The check sits on the dataset and not on the buttons, so it also covers the edits that
    // EscolheConsultor and EscolheEspecialidade start.
    pp.beforeEdit = [this](db::DataSet& r) { RecusaSeNaoAutor(r); };
    pp.beforeDelete = [this](db::DataSet& r) { RecusaSeNaoAutor(r); };
    // The author is also the entry's last editor when it is first stored.
    pp.beforePost = [this](db::DataSet& r) {
        // USER1 is filled only when null, so a later change keeps the author, while USER2 is
        // overwritten on every store.
        if (r.field(QStringLiteral("USER1")).isNull())
            r.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
        r.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
    };
    // One handler serves both store and delete, as either must commit and read the list again.
    auto depois = [this](db::DataSet& r) {
        // The key is taken before the commit and the reopening, which lose the current row. A
        // value returned by the store wins over the field, and an empty list gives null, in which
        // case nothing is located.
        const QVariant chave = r.returnedValues().value(
            QStringLiteral("INDICE"), r.isEmpty() ? QVariant() : r.field(QStringLiteral("INDICE")).value());
        r.transaction()->commitWork();
        AbrePlantao();
        if (!chave.isNull())
            r.locate(QStringLiteral("INDICE"), chave);
        // The notes are filtered again with the values already held, so the user's choice of notes
        // survives the commit.
        FiltraEvolucao(tipoFiltro_, condicaoFiltro_, d_->filtroPaciente_);
    };
    pp.afterPost = depois;
    pp.afterDelete = depois;
    xPassaPlantao = new db::DataSource(PassaPlantao, this);
    // Posting, cancelling or starting an edit from anywhere updates the buttons through this
    // event, so the click handlers need not do it.
    xPassaPlantao->onStateChange = [this](db::DataSource&) { AtualizaBotoesPlantao(); };

    QWidget* aba = d_->TabSheet3;
    auto* layout = static_cast<QVBoxLayout*>(aba->layout());
    // The handover's commands wrap onto a second row in a narrow area.
    auto* barraPlantao = new ui::FlowBar(aba);
    barraPlantao->setObjectName(QStringLiteral("PanelBotoesPlantao"));
    ui::FlowLayout* botoes = barraPlantao->flow();
    botoes->setContentsMargins(0, 0, 0, 0);
    d_->Incluir2 = d::botaoPlantao(botoes, aba, "Incluir2", QStringLiteral("Incluir"));
    d_->Alterar2 = d::botaoPlantao(botoes, aba, "Alterar2", QStringLiteral("Alterar"));
    d_->Excluir2 = d::botaoPlantao(botoes, aba, "Excluir2", QStringLiteral("Excluir Registro"));
    d_->Gravar2 = d::botaoPlantao(botoes, aba, "Gravar2", QStringLiteral("Gravar"));
    d_->Cancelar2 = d::botaoPlantao(botoes, aba, "Cancelar2", QStringLiteral("Cancelar"));
    d_->BtnImprimirPlantao = d::botaoPlantao(botoes, aba, "BtnImprimirPlantao", QStringLiteral("Imprimir Passagem de Plantão"));
    d_->DiretoPlantao = new QCheckBox(QStringLiteral("Direto p/ Impressora"), aba);
    d_->DiretoPlantao->setObjectName(QStringLiteral("DiretoPlantao"));
    botoes->addWidget(d_->DiretoPlantao);
    botoes->addWidget(new QLabel(QStringLiteral("Data de Referência"), aba));
    d_->DataReferencia = new QDateEdit(QDate::currentDate(), aba);
    d_->DataReferencia->setObjectName(QStringLiteral("DataReferencia"));
    d_->DataReferencia->setCalendarPopup(true);
    d_->DataReferencia->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    botoes->addWidget(d_->DataReferencia);
    d_->TodasPassagens = new QCheckBox(QStringLiteral("Todas as passagens"), aba);
    d_->TodasPassagens->setObjectName(QStringLiteral("TodasPassagens"));
    d_->TodasPassagens->setToolTip(QStringLiteral("Todas as passagens"));
    d_->PorAla = new QCheckBox(QStringLiteral("Por Ala"), aba);
    d_->PorAla->setObjectName(QStringLiteral("PorAla"));
    d_->PorAla->setToolTip(QStringLiteral("Todas as passagens por ALA"));
    d_->ComboAla = new QComboBox(aba);
    d_->ComboAla->setObjectName(QStringLiteral("ComboAla"));
    // Shown by PorAlaClick only while the box beside it is checked.
    d_->ComboAla->hide();
    for (QWidget* w : {static_cast<QWidget*>(d_->TodasPassagens), static_cast<QWidget*>(d_->PorAla), static_cast<QWidget*>(d_->ComboAla)})
        botoes->addWidget(w);
    layout->addWidget(barraPlantao);

    layout->addWidget(new QLabel(QStringLiteral("Médicos Consultores"), aba));
    d_->DBGridPlantao = new ui::DBGrid(xPassaPlantao, aba);
    d_->DBGridPlantao->setObjectName(QStringLiteral("DBGridPlantao"));
    AdicionaColunasEnf(*d_->DBGridPlantao, {{"DATA", "Data", 110}, {"CODMEDICO", "Cod. Med.", 60}, {"A_NOME", "Nome Prof.", 180},
                                        {"CRM", "Cremeb", 60}, {"ESPEC", "Cod. Espec.", 60}, {"NOME", "Especialidade", 150},
                                        {"OBSERVMED", "Observação Médica", 260}});
    // Positions count from zero in the list above: 2 is A_NOME and 5 is NOME. Both are derived
    // from the codes by the validators, so typing over them would have no meaning.
    d_->DBGridPlantao->columns().at(2)->readOnly = true;
    d_->DBGridPlantao->columns().at(5)->readOnly = true;
    // New entries start from Incluir2, which opens the list first if needed.
    d_->DBGridPlantao->allowAppend = false;
    // A double click offers a lookup only on the two code columns. With no column selected the
    // name is empty and nothing happens.
    d_->DBGridPlantao->onDblClick = [this](ui::DBGrid& g) {
        const QString campo = g.selectedColumn() ? g.selectedColumn()->fieldName : QString();
        if (campo == QLatin1String("CODMEDICO"))
            EscolheConsultor();
        else if (campo == QLatin1String("ESPEC"))
            EscolheEspecialidade();
    };
    layout->addWidget(d_->DBGridPlantao, 2);
    // The captions carry accents and are read as UTF-8. The field name also forms the object name,
    // as in w_PENDENCIA.
    for (const auto& [legenda, campo] : {std::pair{"Pendências", "PENDENCIA"}, std::pair{"Observações", "OBSERVENF"}}) {
        layout->addWidget(new QLabel(QString::fromUtf8(legenda), aba));
        auto* m = new ui::DBMemo(xPassaPlantao, QString::fromLatin1(campo), aba);
        m->setObjectName(QStringLiteral("w_") + QString::fromLatin1(campo));
        layout->addWidget(m, 1);
    }

    ui::connect(d_->Incluir2, &QPushButton::clicked, this, [this] {
        if (!PassaPlantao->active())
            AbrePlantao();
        PassaPlantao->append();
    });
    ui::connect(d_->Alterar2, &QPushButton::clicked, this, [this] {
        if (PassaPlantao->active() && !PassaPlantao->isEmpty())
            PassaPlantao->edit();
    });
    ui::connect(d_->Excluir2, &QPushButton::clicked, this, [this] {
        // The question comes last in the condition, so the user is not asked when there is no
        // entry to delete.
        if (PassaPlantao->active() && !PassaPlantao->isEmpty() && ui::Dialogs::ask(QStringLiteral("Excluir Registro?")))
            PassaPlantao->remove();
    });
    ui::connect(d_->Gravar2, &QPushButton::clicked, this, [this] {
        // Posting makes sense only with an insert or edit under way; otherwise the click is
        // ignored.
        if (PassaPlantao->state() == db::State::Insert || PassaPlantao->state() == db::State::Edit)
            PassaPlantao->post();
    });
    ui::connect(d_->Cancelar2, &QPushButton::clicked, this, [this] {
        if (PassaPlantao->state() == db::State::Insert || PassaPlantao->state() == db::State::Edit)
            PassaPlantao->cancel();
    });
    ui::connect(d_->PorAla, &QCheckBox::toggled, this, [this] { PorAlaClick(); });
    ui::connect(d_->BtnImprimirPlantao, &QPushButton::clicked, this, [this] { ImprimirPlantaoClick(); });
    // No state change has happened yet, so the buttons get their first state by a direct call.
    AtualizaBotoesPlantao();
}

void TCad_Enfermagem::AbrePlantao()
{
    // The list is closed before the parameter changes, so that the opening runs the query for the
    // attendance now shown.
    PassaPlantao->close();
    PassaPlantao->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
    PassaPlantao->open();
    AtualizaBotoesPlantao();
}

void TCad_Enfermagem::AtualizaBotoesPlantao()
{
    const db::State s = PassaPlantao->state();
    // The two groups of buttons are opposites: in Insert, Gravar2 and Cancelar2 are on and the
    // other three off. A closed list counts as not editing, which leaves Incluir2 available to
    // open it.
    const bool editando = s == db::State::Insert || s == db::State::Edit;
    for (QPushButton* b : {d_->Incluir2, d_->Alterar2, d_->Excluir2})
        b->setEnabled(!editando);
    for (QPushButton* b : {d_->Gravar2, d_->Cancelar2})
        b->setEnabled(editando);
}

// Only a result of 1 counts as a choice; any other leaves the entry untouched. Consulta is created
// on first use and shared with EscolheEspecialidade.
void TCad_Enfermagem::EscolheConsultor()
{
    if (!Consulta)
        CriaConsulta();
    if (Consulta->ShowMedicos() != 1)
        return;
    // Only a row being browsed has to enter edit, which runs the author check first. A row already
    // in Insert or Edit keeps the values typed so far.
    if (PassaPlantao->state() == db::State::Browse)
        PassaPlantao->edit();
    PassaPlantao->field(QStringLiteral("CODMEDICO")).setValue(Consulta->A_Medicos());
}

void TCad_Enfermagem::EscolheEspecialidade()
{
    if (!Consulta)
        CriaConsulta();
    if (Consulta->ShowEspecialidade() != 1)
        return;
    if (PassaPlantao->state() == db::State::Browse)
        PassaPlantao->edit();
    // The lookup gives the code as text, so " 12 " is stored as 12.
    PassaPlantao->field(QStringLiteral("ESPEC")).setValue(Consulta->Especialidade().trimmed().toInt());
}

void TCad_Enfermagem::PorAlaClick()
{
    d_->ComboAla->setVisible(d_->PorAla->isChecked());
    // The wards are read once: a filled combo is reused, whereas one left empty is queried again
    // at the next check.
    if (!d_->PorAla->isChecked() || d_->ComboAla->count() > 0)
        return;
    db::Statement q(*PassaPlantao->database(), PassaPlantao->transaction());
    q.setSql(QStringLiteral("SELECT A_ALA, A_NOME FROM ALAS ORDER BY A_NOME"));
    q.execute();
    while (q.next())
        d_->ComboAla->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
}

void TCad_Enfermagem::ImprimirPlantaoClick()
{
    d_->BtnImprimirPlantao->setEnabled(false);
    // The destructor turns the button on again however the method ends, even by an exception from
    // the report.
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{d_->BtnImprimirPlantao};
    if (!d_->RelPassaPlantao) {
        d_->RelPassaPlantao = new TRelPassaPlantao();
        // The report is kept for later prints. The lambda holds the pointer itself because
        // destroyed is emitted from the QObject destructor, when the chart's own members are
        // already gone.
        connect(this, &QObject::destroyed, [r = d_->RelPassaPlantao] { delete r; });
    }
    FiltroPassaPlantao f;
    f.referencia = d_->DataReferencia->date();
    // The ward choice wins when both boxes are checked. An empty combo gives ward 0, and only the
    // last case limits the print to the current attendance.
    if (d_->PorAla->isChecked()) {
        f.modo = FiltroPassaPlantao::Modo::PorAla;
        f.ala = d_->ComboAla->currentData().toInt();
    } else if (d_->TodasPassagens->isChecked()) {
        f.modo = FiltroPassaPlantao::Modo::Todas;
    } else {
        f.modo = FiltroPassaPlantao::Modo::Atendimento;
        f.codigocps = CodigoCPS();
    }
    d_->RelPassaPlantao->Filtro = f;
    d_->RelPassaPlantao->w_dataref = f.referencia.toString(QStringLiteral("dd/MM/yyyy"));
    if (d_->DiretoPlantao->isChecked())
        d_->RelPassaPlantao->print();
    else
        d_->RelPassaPlantao->preview();
}
