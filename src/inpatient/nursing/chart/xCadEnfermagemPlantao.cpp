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
#include "inpatient/nursing/chart/xCadEnfermagem.h"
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

QPushButton* botaoPlantao(QLayout* l, QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    l->addWidget(b);
    return b;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Enfermagem::CriaPlantao()
{
    namespace d = WS_UNIDADE;
    PassaPlantao = new db::DataSet(dados_.CPS1->database(), dados_.CPS1->transaction(), this);
    PassaPlantao->setObjectName(QStringLiteral("PassaPlantao"));
    // The specialty's code is text in its table: only a numeric one can match.
    PassaPlantao->sql().setLines(
        {"SELECT PASSAPLANTAO.*, ESPECIALIDADE.NOME, MEDICOS.A_NOME FROM PASSAPLANTAO",
         "LEFT JOIN ESPECIALIDADE ON (PASSAPLANTAO.ESPEC = CASE WHEN TRIM(ESPECIALIDADE.CODESP) SIMILAR TO '[0-9]{1,9}' "
         "THEN CAST(TRIM(ESPECIALIDADE.CODESP) AS INTEGER) END) "
         "LEFT JOIN MEDICOS ON (PASSAPLANTAO.CODMEDICO = MEDICOS.A_MEDICOS)",
         "WHERE PASSAPLANTAO.CODIGOCPS = :CODIGOCPS", "ORDER BY PASSAPLANTAO.DATA DESC, PASSAPLANTAO.INDICE DESC"});
    PassaPlantao->setUpdateTable(QStringLiteral("PASSAPLANTAO"), QStringLiteral("INDICE"));
    PassaPlantao->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PASSAPLANTAO"));
    db::DataSet& pp = *PassaPlantao;
    pp.addField(QStringLiteral("DATA"), db::FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    pp.addField(QStringLiteral("CODMEDICO"), db::FieldType::Integer).onValidate = [this](db::Field& f) {
        db::Statement q(*PassaPlantao->database(), PassaPlantao->transaction());
        q.setSql(QStringLiteral("SELECT A_NOME, A_CREMEB, ESPECIAL FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"));
        q.param("A_MEDICOS").setValue(f.value());
        q.execute();
        const bool achou = !f.isNull() && q.next();
        bool ok = false;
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
    pp.addField(QStringLiteral("ESPEC"), db::FieldType::Integer).onValidate = [this](db::Field& f) {
        const QVariant nome =
            f.isNull() ? QVariant()
                       : db::scalar(*PassaPlantao->database(),
                                    QStringLiteral("SELECT FIRST 1 NOME FROM ESPECIALIDADE WHERE TRIM(CODESP) = :CODESP"),
                                    {{"CODESP", f.asString().trimmed()}}, PassaPlantao->transaction());
        PassaPlantao->field(QStringLiteral("NOME")).setValue(nome);
    };
    pp.afterInsert = [this](db::DataSet& r) {
        const QDateTime agora = QDateTime::currentDateTime();
        r.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
        r.field(QStringLiteral("DATA")).setValue(agora);
        r.field(QStringLiteral("DATASINC1")).setValue(agora);
        r.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
    };
    pp.beforeEdit = [this](db::DataSet& r) { RecusaSeNaoAutor(r); };
    pp.beforeDelete = [this](db::DataSet& r) { RecusaSeNaoAutor(r); };
    // The author is also the entry's last editor when it is first stored.
    pp.beforePost = [this](db::DataSet& r) {
        if (r.field(QStringLiteral("USER1")).isNull())
            r.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
        r.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
    };
    auto depois = [this](db::DataSet& r) {
        const QVariant chave = r.returnedValues().value(
            QStringLiteral("INDICE"), r.isEmpty() ? QVariant() : r.field(QStringLiteral("INDICE")).value());
        r.transaction()->commitRetaining();
        AbrePlantao();
        if (!chave.isNull())
            r.locate(QStringLiteral("INDICE"), chave);
        FiltraEvolucao(tipoFiltro_, condicaoFiltro_, filtroPaciente_);
    };
    pp.afterPost = depois;
    pp.afterDelete = depois;
    xPassaPlantao = new db::DataSource(PassaPlantao, this);
    xPassaPlantao->onStateChange = [this](db::DataSource&) { AtualizaBotoesPlantao(); };

    QWidget* aba = TabSheet3;
    auto* layout = static_cast<QVBoxLayout*>(aba->layout());
    // The handover's commands wrap onto a second row in a narrow area.
    auto* barraPlantao = new ui::FlowBar(aba);
    barraPlantao->setObjectName(QStringLiteral("PanelBotoesPlantao"));
    ui::FlowLayout* botoes = barraPlantao->flow();
    botoes->setContentsMargins(0, 0, 0, 0);
    Incluir2 = d::botaoPlantao(botoes, aba, "Incluir2", QStringLiteral("Incluir"));
    Alterar2 = d::botaoPlantao(botoes, aba, "Alterar2", QStringLiteral("Alterar"));
    Excluir2 = d::botaoPlantao(botoes, aba, "Excluir2", QStringLiteral("Excluir Registro"));
    Gravar2 = d::botaoPlantao(botoes, aba, "Gravar2", QStringLiteral("Gravar"));
    Cancelar2 = d::botaoPlantao(botoes, aba, "Cancelar2", QStringLiteral("Cancelar"));
    BtnImprimirPlantao = d::botaoPlantao(botoes, aba, "BtnImprimirPlantao", QStringLiteral("Imprimir Passagem de Plantão"));
    DiretoPlantao = new QCheckBox(QStringLiteral("Direto p/ Impressora"), aba);
    DiretoPlantao->setObjectName(QStringLiteral("DiretoPlantao"));
    botoes->addWidget(DiretoPlantao);
    botoes->addWidget(new QLabel(QStringLiteral("Data de Referência"), aba));
    DataReferencia = new QDateEdit(QDate::currentDate(), aba);
    DataReferencia->setObjectName(QStringLiteral("DataReferencia"));
    DataReferencia->setCalendarPopup(true);
    DataReferencia->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    botoes->addWidget(DataReferencia);
    TodasPassagens = new QCheckBox(QStringLiteral("Todas as passagens"), aba);
    TodasPassagens->setObjectName(QStringLiteral("TodasPassagens"));
    TodasPassagens->setToolTip(QStringLiteral("Todas as passagens"));
    PorAla = new QCheckBox(QStringLiteral("Por Ala"), aba);
    PorAla->setObjectName(QStringLiteral("PorAla"));
    PorAla->setToolTip(QStringLiteral("Todas as passagens por ALA"));
    ComboAla = new QComboBox(aba);
    ComboAla->setObjectName(QStringLiteral("ComboAla"));
    ComboAla->hide();
    for (QWidget* w : {static_cast<QWidget*>(TodasPassagens), static_cast<QWidget*>(PorAla), static_cast<QWidget*>(ComboAla)})
        botoes->addWidget(w);
    layout->addWidget(barraPlantao);

    layout->addWidget(new QLabel(QStringLiteral("Médicos Consultores"), aba));
    DBGridPlantao = new ui::DBGrid(xPassaPlantao, aba);
    DBGridPlantao->setObjectName(QStringLiteral("DBGridPlantao"));
    AdicionaColunasEnf(*DBGridPlantao, {{"DATA", "Data", 110}, {"CODMEDICO", "Cod. Med.", 60}, {"A_NOME", "Nome Prof.", 180},
                                        {"CRM", "Cremeb", 60}, {"ESPEC", "Cod. Espec.", 60}, {"NOME", "Especialidade", 150},
                                        {"OBSERVMED", "Observação Médica", 260}});
    DBGridPlantao->columns().at(2)->readOnly = true;
    DBGridPlantao->columns().at(5)->readOnly = true;
    DBGridPlantao->allowAppend = false;
    DBGridPlantao->onDblClick = [this](ui::DBGrid& g) {
        const QString campo = g.selectedColumn() ? g.selectedColumn()->fieldName : QString();
        if (campo == QLatin1String("CODMEDICO"))
            EscolheConsultor();
        else if (campo == QLatin1String("ESPEC"))
            EscolheEspecialidade();
    };
    layout->addWidget(DBGridPlantao, 2);
    for (const auto& [legenda, campo] : {std::pair{"Pendências", "PENDENCIA"}, std::pair{"Observações", "OBSERVENF"}}) {
        layout->addWidget(new QLabel(QString::fromUtf8(legenda), aba));
        auto* m = new ui::DBMemo(xPassaPlantao, QString::fromLatin1(campo), aba);
        m->setObjectName(QStringLiteral("w_") + QString::fromLatin1(campo));
        layout->addWidget(m, 1);
    }

    ui::connect(Incluir2, &QPushButton::clicked, this, [this] {
        if (!PassaPlantao->active())
            AbrePlantao();
        PassaPlantao->append();
    });
    ui::connect(Alterar2, &QPushButton::clicked, this, [this] {
        if (PassaPlantao->active() && !PassaPlantao->isEmpty())
            PassaPlantao->edit();
    });
    ui::connect(Excluir2, &QPushButton::clicked, this, [this] {
        if (PassaPlantao->active() && !PassaPlantao->isEmpty() && ui::Dialogs::ask(QStringLiteral("Excluir Registro?")))
            PassaPlantao->remove();
    });
    ui::connect(Gravar2, &QPushButton::clicked, this, [this] {
        if (PassaPlantao->state() == db::State::Insert || PassaPlantao->state() == db::State::Edit)
            PassaPlantao->post();
    });
    ui::connect(Cancelar2, &QPushButton::clicked, this, [this] {
        if (PassaPlantao->state() == db::State::Insert || PassaPlantao->state() == db::State::Edit)
            PassaPlantao->cancel();
    });
    ui::connect(PorAla, &QCheckBox::toggled, this, [this] { PorAlaClick(); });
    ui::connect(BtnImprimirPlantao, &QPushButton::clicked, this, [this] { ImprimirPlantaoClick(); });
    AtualizaBotoesPlantao();
}

void TCad_Enfermagem::AbrePlantao()
{
    PassaPlantao->close();
    PassaPlantao->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
    PassaPlantao->open();
    AtualizaBotoesPlantao();
}

void TCad_Enfermagem::AtualizaBotoesPlantao()
{
    const db::State s = PassaPlantao->state();
    const bool editando = s == db::State::Insert || s == db::State::Edit;
    for (QPushButton* b : {Incluir2, Alterar2, Excluir2})
        b->setEnabled(!editando);
    for (QPushButton* b : {Gravar2, Cancelar2})
        b->setEnabled(editando);
}

void TCad_Enfermagem::EscolheConsultor()
{
    if (!Consulta)
        CriaConsulta();
    if (Consulta->ShowMedicos() != 1)
        return;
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
    PassaPlantao->field(QStringLiteral("ESPEC")).setValue(Consulta->Especialidade().trimmed().toInt());
}

void TCad_Enfermagem::PorAlaClick()
{
    ComboAla->setVisible(PorAla->isChecked());
    if (!PorAla->isChecked() || ComboAla->count() > 0)
        return;
    db::Statement q(*PassaPlantao->database(), PassaPlantao->transaction());
    q.setSql(QStringLiteral("SELECT A_ALA, A_NOME FROM ALAS ORDER BY A_NOME"));
    q.execute();
    while (q.next())
        ComboAla->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
}

void TCad_Enfermagem::ImprimirPlantaoClick()
{
    BtnImprimirPlantao->setEnabled(false);
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{BtnImprimirPlantao};
    if (!RelPassaPlantao) {
        RelPassaPlantao = new TRelPassaPlantao();
        connect(this, &QObject::destroyed, [r = RelPassaPlantao] { delete r; });
    }
    FiltroPassaPlantao f;
    f.referencia = DataReferencia->date();
    if (PorAla->isChecked()) {
        f.modo = FiltroPassaPlantao::Modo::PorAla;
        f.ala = ComboAla->currentData().toInt();
    } else if (TodasPassagens->isChecked()) {
        f.modo = FiltroPassaPlantao::Modo::Todas;
    } else {
        f.modo = FiltroPassaPlantao::Modo::Atendimento;
        f.codigocps = CodigoCPS();
    }
    RelPassaPlantao->Filtro = f;
    RelPassaPlantao->w_dataref = f.referencia.toString(QStringLiteral("dd/MM/yyyy"));
    if (DiretoPlantao->isChecked())
        RelPassaPlantao->print();
    else
        RelPassaPlantao->preview();
}
