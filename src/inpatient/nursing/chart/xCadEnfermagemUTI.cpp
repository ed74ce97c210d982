// The intensive-care registers of the physician tab (cultures, continuous drugs,
// antibiotics, ventilation, lines and tubes): rows typed in their grids, stamped, stored
// on leaving the grid and committed at once.
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>

#include "core/xPrograma.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xColunasGrade.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Watches a register's grid: entering and leaving it, and the title row's colour.
class VigiaRegistro : public QObject {
public:
    // The watcher keeps an index, not a reference to the register, and looks the entry up in
    // RegistrosUTI when an event arrives. The index therefore has to keep naming the same entry
    // for as long as the watcher lives.
    VigiaRegistro(TCad_Enfermagem& carta, int indice, QObject* pai) : QObject(pai), carta_(carta), indice_(indice) {}
    // Returns false on every path, so the grid still handles its own focus events after the
    // watcher has acted on them.
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        auto* grade = qobject_cast<ui::DBGrid*>(alvo);
        if (!grade)
            return false;
        if (e->type() == QEvent::FocusIn) {
            grade->horizontalHeader()->setStyleSheet(QStringLiteral("color: red;"));
            ui::guarded([&] { carta_.EntraNoRegistro(carta_.RegistrosUTI().at(indice_)); });
        } else if (e->type() == QEvent::FocusOut) {
            // The focus moving into the grid's own cell editor is not a leave.
            QWidget* foco = QApplication::focusWidget();
            // A null foco means that no widget of the application holds the focus; that falls
            // through and counts as a leave. When the focus goes to a child of the grid, the title
            // also stays red.
            if (foco && (foco == grade || grade->isAncestorOf(foco)))
                return false;
            grade->horizontalHeader()->setStyleSheet(QStringLiteral("color: #3D72AD;"));
            ui::guarded([&] { carta_.SaiDoRegistro(carta_.RegistrosUTI().at(indice_)); });
        }
        return false;
    }

private:
    TCad_Enfermagem& carta_;
    int indice_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Builds the datasets first, then their sources, then the grids, and fills RegistrosUTI before
// installing the watchers that index into it. Nothing is opened here: the queries wait for
// AbreRegistro to bind the admission code.
void TCad_Enfermagem::CriaRegistrosUTI()
{
    namespace d = WS_UNIDADE;
    // The registers share the connection and transaction of CPS1, so the commitWork after a stored
    // row also commits whatever else is pending in that transaction.
    db::Database* banco = dados_.CPS1->database();
    db::Transaction* transacao = dados_.CPS1->transaction();
    // With carimbo true the dataset also fills the user, time, machine and version columns; of the
    // registers created below, only Ventilacao asks for it.
    auto cria = [&](const char* nome, const char* tabela, const char* gerador, const char* ordem, bool carimbo) {
        auto* ds = new db::DataSet(banco, transacao, this);
        ds->setObjectName(QString::fromLatin1(nome));
        ds->sql().setLines({QStringLiteral("SELECT * FROM ") + QString::fromLatin1(tabela),
                            QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS"),
                            QStringLiteral("ORDER BY ") + QString::fromLatin1(ordem) + QStringLiteral(" DESC")});
        ds->setUpdateTable(QString::fromLatin1(tabela), QStringLiteral("INDICE"));
        ds->setGeneratorField(QStringLiteral("INDICE"), QString::fromLatin1(gerador));
        ds->afterInsert = [this, carimbo](db::DataSet& r) {
            // The clock is read once, so DATA and DATAUSER1 of a new row hold the same instant.
            const QDateTime agora = QDateTime::currentDateTime();
            r.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
            r.field(QStringLiteral("DATA")).setValue(agora);
            if (carimbo) {
                r.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
                r.field(QStringLiteral("DATAUSER1")).setValue(agora);
                // Keeps at most the first 16 characters of the address, and the next line at most
                // 20 of the version; shorter text passes whole.
                r.field(QStringLiteral("IP")).setValue(IPMaquina.left(16));
                r.field(QStringLiteral("VERSAO")).setValue(VersaoSistema.left(20));
            }
        };
        // Edits write to a second set of columns, so the creation stamp survives while each later
        // edit replaces the previous edit stamp.
        if (carimbo)
            ds->afterEdit = [this](db::DataSet& r) {
                r.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
                r.field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
                r.field(QStringLiteral("IP1")).setValue(IPMaquina.left(16));
                r.field(QStringLiteral("VERSAO1")).setValue(VersaoSistema.left(20));
            };
        auto depois = [this](db::DataSet& r) {
            // The key is read before the reopening loses the row position. A key returned by the
            // database wins over the current row's INDICE. The fallback argument is evaluated
            // either way, hence the isEmpty test: deleting the last row gives a null key and no
            // locate.
            const QVariant chave = r.returnedValues().value(
                QStringLiteral("INDICE"), r.isEmpty() ? QVariant() : r.field(QStringLiteral("INDICE")).value());
            r.transaction()->commitWork();
            AbreRegistro(r);
            if (!chave.isNull())
                r.locate(QStringLiteral("INDICE"), chave);
            FiltraEvolucao(tipoFiltro_, condicaoFiltro_, d_->filtroPaciente_);
        };
        // Storing and deleting share one handler, so both commit at once and reload the register.
        ds->afterPost = depois;
        ds->afterDelete = depois;
        return ds;
    };
    Culturas = cria("Culturas", "CULTURAADM", "GEN_CULTURAS", "INDICE", false);
    Drogas = cria("Drogas", "DROGASCONTINUAS", "GEN_DROGASCONTINUAS", "DATA", false);
    Antibioticos = cria("Antibioticos", "ANTIBIOTICOS", "GEN_ANTIBIOTICOS", "INDICE", false);
    Ventilacao = cria("Ventilacao", "VENTILACAO", "GEN_VENTILACAO", "INDICE", true);
    Acentral = cria("Acentral", "ACENTRAL", "GEN_ACENTRAL", "INDICE", false);
    for (const char* c : {"DATAINICIO", "DATAFIM"})
        Antibioticos->addField(QString::fromLatin1(c), db::FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    for (const char* c : {"ENTERAL", "SORENSEN", "TUBOTRAQUEAL"})
        Acentral->addField(QString::fromLatin1(c), db::FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    xCulturas = new db::DataSource(Culturas, this);
    xDrogas = new db::DataSource(Drogas, this);
    xAntibioticos = new db::DataSource(Antibioticos, this);
    xVentilacao = new db::DataSource(Ventilacao, this);
    xAcentral = new db::DataSource(Acentral, this);

    // Without a page the chart itself becomes the grid's parent. A page that has no layout still
    // owns its grid, but the grid is not placed by any layout.
    auto grade = [&](QWidget* pagina, const char* nome, db::DataSource* fonte, std::initializer_list<ColunaGradeEnf> colunas) {
        auto* g = new ui::DBGrid(fonte, pagina ? pagina : this);
        g->setObjectName(QString::fromLatin1(nome));
        AdicionaColunasEnf(*g, colunas);
        if (pagina && pagina->layout())
            pagina->layout()->addWidget(g);
        return g;
    };
    d_->DBGridCulturas = grade(d_->TabSheet5, "DBGridCulturas", xCulturas,
                           {{"DATA", "Data", 110}, {"TIPO", "Tipo", 200}, {"COLETA", "Coleta", 120},
                            {"AGENTE", "Agente", 120}, {"SENSIBILIDADE", "Sensibilidade", 120}});
    d_->DBGridDrogas = grade(d_->TabDrogasContinuas, "DBGridDrogas", xDrogas,
                         {{"DATA", "Data", 110}, {"DROGA", "Droga", 200}, {"ML", "ml / h", 80},
                          {"CONCENTRACAO", "Concentração", 120}});
    d_->DBGridAntibioticos = grade(d_->TabAntibiotico, "DBGridAntibioticos", xAntibioticos,
                               {{"DATA", "Data", 110}, {"ANTIBIOTICO", "Antibiótico", 200},
                                {"DATAINICIO", "Início", 90}, {"DATAFIM", "Fim", 90}});
    // Both ventilation grids take this one list and the same source, so they show the same rows
    // and share the dataset's current row and editing state.
    const std::initializer_list<ColunaGradeEnf> ventilacao = {
        {"DATA", "Data", 110}, {"TIPOVENT", "Tipo Vent.", 90}, {"OBS", "Observ.", 110}, {"MODO", "Modo", 90},
        {"PEP", "PEEP", 60},   {"FIO2", "FiO2", 60},           {"RELACAO", "Relação", 70}, {"RAMSEY", "Ramsey", 70}};
    d_->DBGridVentilacao = grade(d_->TabVentilacao, "DBGridVentilacao", xVentilacao, ventilacao);
    d_->DBGridVentilacaoFisio = grade(d_->TabSheet18, "DBGridVentilacaoFisio", xVentilacao, ventilacao);
    for (ui::DBGrid* g : {d_->DBGridVentilacao, d_->DBGridVentilacaoFisio}) {
        // Positions 1 and 2 are TIPOVENT and OBS in the list above; inserting a column before them
        // would move the choices to the wrong columns.
        g->columns().at(1)->pickList = {QStringLiteral("Espontânea"), QStringLiteral("Mecânica")};
        g->columns().at(2)->pickList = {QStringLiteral("Sem O2"), QStringLiteral("com Cateter O2 ")};
    }
    d_->DBGridAcentral = grade(d_->TabOutrasInformacoes, "DBGridAcentral", xAcentral,
                           {{"DATA", "Data", 110}, {"ACENTRAL", "A. Central", 150}, {"PAM", "P.A.M.", 80},
                            {"FOLEY", "Foley", 80}, {"ENTERAL", "Enteral", 90}, {"SORENSEN", "Sorensen", 90},
                            {"TUBOTRAQUEAL", "Tubo Traquel", 90}, {"DRENOABD", "Dreno Abd", 110}});

    // The third value is the column that must be filled for a row to be stored on leaving.
    // Ventilacao appears twice, and the false on its physiotherapy grid makes EntraNoRegistro and
    // SaiDoRegistro return at once there, leaving a pending row untouched.
    d_->RegistrosUTI = {{Culturas, d_->DBGridCulturas, QStringLiteral("TIPO"), true},
                    {Drogas, d_->DBGridDrogas, QStringLiteral("DROGA"), true},
                    {Antibioticos, d_->DBGridAntibioticos, QStringLiteral("ANTIBIOTICO"), true},
                    {Ventilacao, d_->DBGridVentilacao, QStringLiteral("PEP"), true},
                    {Acentral, d_->DBGridAcentral, QStringLiteral("ACENTRAL"), true},
                    {Ventilacao, d_->DBGridVentilacaoFisio, QStringLiteral("PEP"), false}};
    for (int i = 0; i < d_->RegistrosUTI.size(); ++i) {
        d_->RegistrosUTI[i].grade->horizontalHeader()->setStyleSheet(QStringLiteral("color: #3D72AD;"));
        // The grid is the watcher's parent, so it deletes the watcher with itself.
        d_->RegistrosUTI[i].grade->installEventFilter(new d::VigiaRegistro(*this, i, d_->RegistrosUTI[i].grade));
    }
}

// Closes first so that the query runs again with the current admission code; the handler after a
// post or delete relies on this to show the committed rows.
void TCad_Enfermagem::AbreRegistro(db::DataSet& registro)
{
    registro.close();
    registro.param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
    registro.open();
}

void TCad_Enfermagem::EntraNoRegistro(const RegistroUTI& registro)
{
    // A note being written is stored before the register's new row goes on.
    if (!registro.decideAoSair || registro.dados == Ventilacao || registro.dados->state() != db::State::Insert)
        return;
    // For example, a Drogas row in Insert with Evolucao in Edit posts the note; with Evolucao
    // merely browsing, nothing happens.
    if (Evolucao->state() == db::State::Insert || Evolucao->state() == db::State::Edit)
        Evolucao->post();
}

// A pending row ends in one of three ways: posted when its leading column is filled, cancelled if
// the user agrees, or kept pending with the focus returned to the grid.
void TCad_Enfermagem::SaiDoRegistro(const RegistroUTI& registro)
{
    db::DataSet& r = *registro.dados;
    if (!registro.decideAoSair || (r.state() != db::State::Insert && r.state() != db::State::Edit))
        return;
    // Text still in an open cell editor must reach the field before the test below, or a column
    // just typed could be read as empty.
    registro.grade->commitPendingEdit();
    // Blanks alone count as empty: a DROGA of three spaces leads to the question, not to a post.
    if (!r.field(registro.colunaChave).asString().trimmed().isEmpty()) {
        // Posting fires the afterPost handler, which commits, reopens the register and finds the
        // row again.
        r.post();
        return;
    }
    // A row typed without its leading column is not kept in silence.
    if (ui::Dialogs::ask(QStringLiteral("Cancelar Atualizações no Registro?"))) {
        r.cancel();
        return;
    }
    // The row stays in Insert or Edit, and the regained focus passes through EntraNoRegistro
    // again.
    registro.grade->setFocus();
}
