// The "Controle" tab: the vital-sign records of the stay with their drains and the drugs
// given in solution with each, the accumulated fluid balance, the column hints and the
// pictures of the grid.
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xPrograma.h"
#include "core/xRotinasGrade.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "inpatient/nursing/prints/xFiltroSinaisVitaes.h"
#include "inpatient/nursing/prints/xFicha_evolucaouti.h"
#include "inpatient/nursing/xBalancoHidrico.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xColunasGrade.h"
#include "inpatient/nursing/xRegrasControleEnf.h"
#include "inpatient/scales/xEscalaDor.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// The control grid: the hint follows the column entered, and the printed mark, the pain
// level and the NEWS colour draw their pictures over the cell.
class GradeControleEnf : public ui::DBGrid {
public:
    GradeControleEnf(TCad_Enfermagem& carta, db::DataSource* fonte, QWidget* pai) : ui::DBGrid(fonte, pai), carta_(carta) {}

    // The normal cell is drawn first and the picture goes on top, so any fill made here covers the
    // text. IconeCelulaControle chooses the picture from the field name and the displayed text; an
    // empty answer leaves the cell as drawn.
    void drawCell(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ui::DBGrid::drawCell(p, option, index);
        const auto& cols = columns();
        // The index is checked against the column list because the field name is looked up in it
        // by position.
        if (index.column() < 0 || index.column() >= int(cols.size()))
            return;
        const QString campo = cols.at(index.column())->fieldName;
        const QString icone = IconeCelulaControle(campo, index.data(Qt::DisplayRole).toString());
        if (icone.isEmpty())
            return;
        const QRect r = option.rect.adjusted(1, 1, -1, -1);
        // Pen, brush and antialiasing are changed below. The save and the matching restore keep
        // them from leaking into the next cells painted.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (icone == QLatin1String("impresso")) {
            p->fillRect(r, QColor(230, 245, 230));
            p->setPen(QPen(QColor(0, 128, 0), 2));
            // Two strokes form a check mark: down from the left quarter at mid height to the
            // bottom centre, then up to the right quarter near the top.
            p->drawLine(r.left() + r.width() / 4, r.center().y(), r.center().x(), r.bottom() - 2);
            p->drawLine(r.center().x(), r.bottom() - 2, r.right() - r.width() / 4, r.top() + 2);
        } else if (icone.startsWith(QLatin1String("dor"))) {
            // The six faces of the pain scale, from green to red.
            static const QColor cores[] = {QColor(0, 160, 0), QColor(120, 190, 0), QColor(230, 200, 0),
                                           QColor(240, 150, 0), QColor(230, 90, 0), QColor(200, 0, 0)};
            // The digits after "dor" pick the colour: "dor3" gives 3, the orange (240, 150, 0).
            // Text that is no number gives 0, and the bound below keeps a larger one within the
            // six colours.
            const int faixa = icone.mid(3).toInt();
            const int lado = qMin(r.width(), r.height());
            // The face is a square with the cell's smaller side, set against the right edge so
            // that the text on the left stays readable. A cell of 38 by 18 gets a face of 18.
            const QRect face(r.right() - lado, r.top(), lado, lado);
            p->setBrush(cores[qBound(0, faixa, 5)]);
            p->setPen(Qt::NoPen);
            p->drawEllipse(face);
        } else {
            // The colour name follows a prefix of four characters. A name not in the list leaves
            // the colour invalid, and the cell is then filled with the plain background.
            const QString cor = icone.mid(4);
            const QColor c = cor == QLatin1String("Azul")      ? QColor(Qt::blue)
                             : cor == QLatin1String("Verde")   ? QColor(Qt::darkGreen)
                             : cor == QLatin1String("Laranja") ? QColor(255, 140, 0)
                             : cor == QLatin1String("Vermelho") ? QColor(Qt::red)
                                                                : QColor();
            p->fillRect(r, c.isValid() ? c : option.palette.base().color());
        }
        p->restore();
    }

protected:
    // The base class handles the column change first, so the hint is chosen for the column just
    // entered.
    void columnEnter() override
    {
        ui::DBGrid::columnEnter();
        carta_.DicaColunaControle();
    }
    // Insert starts a vital-sign record as "Incluir" does: typed and stamped as one, with the
    // cursor on its first measure.
    void keyDown(QKeyEvent* e) override
    {
        // Only the bare Insert key is taken over, and the base grid does not see it. With Shift or
        // Ctrl held, it goes to the base class like other keys.
        if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier) {
            e->accept();
            carta_.IncluirClick();
            return;
        }
        ui::DBGrid::keyDown(e);
    }

private:
    // Not owned. The grid calls back into the chart for hints and new records, so the chart must
    // outlive it.
    TCad_Enfermagem& carta_;
};

// Entering the drug grid stores the vital-sign record being typed.
class VigiaDrogas : public QObject {
public:
    // The watched grid is passed as parent, so the filter lives exactly as long as the grid.
    VigiaDrogas(TCad_Enfermagem& carta, QObject* pai) : QObject(pai), carta_(carta) {}
    // Gaining focus is only observed: the event goes on to the grid after the record is stored. F1
    // on the code column opens the choice of solution and is consumed; on another column it passes
    // through. Both calls run under ui::guarded because Qt does not support exceptions leaving an
    // event handler.
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            ui::guarded([&] { carta_.EntraNasDrogas(); });
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
            auto* grade = qobject_cast<ui::DBGrid*>(alvo);
            if (grade && grade->selectedField() && grade->selectedField()->fieldName() == QLatin1String("CODIGOMM")) {
                ui::guarded([&] { carta_.EscolheSolucao(); });
                return true;
            }
        }
        return false;
    }

private:
    TCad_Enfermagem& carta_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Builds the drug and balance datasets first, then the widgets bound to them. DataSource, the
// source of the vital-sign records, must exist already: it is the master of the drug list and
// feeds both the main grid and the drain fields. The layout of the tab must be a vertical box, as
// the cast below does not check it.
void TCad_Enfermagem::CriaControle()
{
    namespace d = WS_UNIDADE;
    db::Database* banco = dados_.CPS1->database();
    db::Transaction* transacao = dados_.CPS1->transaction();

    DrogasBalanco = new db::DataSet(banco, transacao, this);
    DrogasBalanco->setObjectName(QStringLiteral("DrogasBalanco"));
    // EVOLUCAO is the key of the vital-sign record, so the list holds only the drugs given with
    // the record selected in the main grid.
    DrogasBalanco->sql().setLines({"SELECT INDICE, NUMERO, CODIGOMM, NOME, QUANTIDADE, USER1, USER2, DATAUSER1, DATAUSER2, "
                                   "VERSAO1, VERSAO2, IP1, IP2 FROM MEDICAMENTOBALANCO",
                                   "WHERE NUMERO = :EVOLUCAO", "ORDER BY INDICE"});
    DrogasBalanco->setUpdateTable(QStringLiteral("MEDICAMENTOBALANCO"), QStringLiteral("INDICE"));
    // New rows take their key from the generator, and ordering by that key lists them as they were
    // entered.
    DrogasBalanco->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_MEDICAMENTOBALANCO"));
    db::Field& codigo = DrogasBalanco->addField(QStringLiteral("CODIGOMM"), db::FieldType::Integer);
    codigo.displayLabel = QStringLiteral("Codigo");
    // A blank code passes and leaves the name alone. A code not found in SOLUCOES is refused with
    // a message. For a known one the name is copied into the row, cut to the 50 characters of the
    // field.
    codigo.onValidate = [this](db::Field& f) {
        if (f.isNull() || f.asString().trimmed().isEmpty())
            return;
        const QVariant nome = db::scalar(*DrogasBalanco->database(),
                                         QStringLiteral("SELECT NOME FROM SOLUCOES WHERE INDICE = :INDICE"),
                                         {{"INDICE", f.asInteger()}}, DrogasBalanco->transaction());
        if (nome.isNull())
            ui::Dialogs::refuse(ui::Information, QStringLiteral("Produto não Cadastrado!"));
        DrogasBalanco->field(QStringLiteral("NOME")).setValue(nome.toString().left(50));
    };
    DrogasBalanco->addField(QStringLiteral("NOME"), db::FieldType::String, 50).displayLabel =
        QStringLiteral("Descrição da Droga");
    DrogasBalanco->addField(QStringLiteral("QUANTIDADE"), db::FieldType::Integer).displayLabel = QStringLiteral("Quantidade");
    // Ties the new drug to the vital-sign record the chart stands on. That record needs its key by
    // then, which is why EntraNasDrogas stores it when the grid gains focus.
    DrogasBalanco->afterInsert = [this](db::DataSet& r) {
        r.field(QStringLiteral("NUMERO")).setValue(Evolucao->field(QStringLiteral("EVOLUCAO")).value());
        r.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
        r.field(QStringLiteral("DATAUSER1")).setValue(QDateTime::currentDateTime());
        r.field(QStringLiteral("IP1")).setValue(IPMaquina.left(16));
        r.field(QStringLiteral("VERSAO1")).setValue(VersaoSistema.left(20));
    };
    // Changes are stamped in the second set of fields, so who entered the row and when stays as it
    // was. Address and program version are cut to 16 and 20 characters, as on insertion.
    DrogasBalanco->afterEdit = [this](db::DataSet& r) {
        r.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
        r.field(QStringLiteral("DATAUSER2")).setValue(QDateTime::currentDateTime());
        r.field(QStringLiteral("IP2")).setValue(IPMaquina.left(16));
        r.field(QStringLiteral("VERSAO2")).setValue(VersaoSistema.left(20));
    };
    // Serves both saving and deleting. ConfirmaNoRegistro commits and reads the vital-sign list
    // again, which can move or close this dataset, so it is reopened if needed and put back on the
    // row by its key.
    auto depois = [this](db::DataSet& r) {
        // The record's balance counts its drugs: the list is read again on the same record.
        const QVariant chave = ConfirmaNoRegistro(r, QStringLiteral("INDICE"));
        if (!DrogasBalanco->active())
            DrogasBalanco->open();
        if (!chave.isNull())
            DrogasBalanco->locate(QStringLiteral("INDICE"), chave);
    };
    DrogasBalanco->afterPost = depois;
    DrogasBalanco->afterDelete = depois;
    xDrogasBalanco = new db::DataSource(DrogasBalanco, this);
    // From here on the drug list follows the record selected in Evolucao.
    DrogasBalanco->setMasterSource(DataSource);

    Balanco = new db::DataSet(banco, transacao, this);
    Balanco->setObjectName(QStringLiteral("Balanco"));
    Balanco->sql().setText(SqlBalancoAcumulado());
    Balanco->addField(QStringLiteral("TOTALDRENO"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    Balanco->addField(QStringLiteral("BALANCO"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    // The drains and the balance are computed from the other columns of the row. The two
    // calculated fields are left out of the input, so a result never depends on its own earlier
    // value.
    Balanco->onCalcFields = [](db::DataSet& b) {
        QVariantMap linha;
        for (const auto& f : b.fields())
            if (f->fieldName() != QLatin1String("TOTALDRENO") && f->fieldName() != QLatin1String("BALANCO"))
                linha.insert(f->fieldName(), f->value());
        const ValoresBalanco v = ValoresDaLinha(linha);
        b.field(QStringLiteral("TOTALDRENO")).setValue(int(v.drenos));
        b.field(QStringLiteral("BALANCO")).setValue(v.balanco());
    };
    auto* xBalanco = new db::DataSource(Balanco, this);

    // ---- the tab
    auto* layout = static_cast<QVBoxLayout*>(d_->Controle->layout());
    auto* cabecalho = new QFrame(d_->Controle);
    cabecalho->setObjectName(QStringLiteral("PanelBalanco"));
    auto* lc = new QHBoxLayout(cabecalho);
    lc->addWidget(new QLabel(QStringLiteral("GANHOS"), cabecalho));
    lc->addWidget(new QLabel(QStringLiteral("PERDAS"), cabecalho));
    lc->addStretch(1);
    lc->addWidget(new QLabel(QStringLiteral("Acumulado Balanço Hidrico:"), cabecalho));
    auto* balanco = new ui::DBText(xBalanco, QStringLiteral("BALANCO"), cabecalho);
    balanco->setObjectName(QStringLiteral("w_Balanco"));
    d_->w_Balanco = balanco;
    lc->addWidget(balanco);
    layout->addWidget(cabecalho);

    auto* grade = new d::GradeControleEnf(*this, DataSource, d_->Controle);
    d_->DBGrid14 = grade;
    d_->DBGrid14->setObjectName(QStringLiteral("DBGrid14"));
    // Rows are not appended by moving past the end. The Insert key goes through IncluirClick
    // instead, which starts the record properly typed and stamped.
    d_->DBGrid14->allowAppend = false;
    // The order of the columns matters: MostraBalanco hides them by position, from DOR to
    // NECESSITAO2. A column added or moved before the end of that block needs its bounds changed
    // as well.
    AdicionaColunasEnf(*d_->DBGrid14, {{"COR", "News", 40},          {"DATAHORA", "Data/Hora", 110}, {"TEMPERATURA", "T", 40},
                                   {"FR", "FR", 35},             {"FC", "FC", 35},               {"PAS", "PAS", 35},
                                   {"PAD", "PAD", 35},           {"PAM", "PAM", 35},             {"PIC", "PIC", 35},
                                   {"SO2", "SO2", 35},           {"GLICEMIA", "Glicemia", 50},   {"DOR", "Dor", 40},
                                   {"VO", "VO/SNE", 50},         {"IV", "IV", 45},               {"MED", "MED", 45},
                                   {"SANGUE", "Sangue", 45},     {"DIURESE", "Diurese", 50},     {"HEMODIALISE", "Hemodiálise", 60},
                                   {"GI", "GI", 40},             {"TOTALDRENO", "Drenos", 50},   {"BALANCO", "Balanço", 55},
                                   {"DEJECAO", "Dejeção", 50},   {"NECESSITAO2", "Uso O2", 45},  {"CONCIENCIA", "Nível Consciência", 110},
                                   {"NOMECONCIENCIA", "Conciência", 110}, {"SONOLENCIA", "Sonolência", 60},
                                   {"AGITACAO", "Agitação", 55}, {"CONFUSAOMENTAL", "Conf. Mental", 70}, {"COMA", "Coma", 40},
                                   {"DISPNEIA", "Dispnéia", 55}, {"IMPRESSO", "Impresso", 55},   {"A_NOME", "Profissional", 150}});
    // Fields with a fixed set of answers get a list to choose from, and columns that are computed
    // or filled elsewhere cannot be typed in. Pain stays editable, besides being chosen by double
    // click.
    for (auto& c : d_->DBGrid14->columns()) {
        if (c->fieldName == QLatin1String("NECESSITAO2"))
            c->pickList = {QStringLiteral("S"), QStringLiteral("N")};
        else if (c->fieldName == QLatin1String("CONCIENCIA"))
            c->pickList = {QStringLiteral("0-Alerta"), QStringLiteral("1-Resp. Estímulo Verbal"),
                           QStringLiteral("2-Resp. estímulo doloroso"), QStringLiteral("3-Inconsciente")};
        else if (QStringList{"COR", "TOTALDRENO", "BALANCO", "NOMECONCIENCIA", "A_NOME", "IMPRESSO"}.contains(c->fieldName))
            c->readOnly = true;
    }
    PintaLinhaGrid(*d_->DBGrid14);
    d_->DBGrid14->onDblClick = [this](ui::DBGrid& g) {
        if (g.selectedField() && g.selectedField()->fieldName() == QLatin1String("DOR"))
            EscolheDor();
    };
    layout->addWidget(d_->DBGrid14, 3);

    d_->PanelDrogas = new QFrame(d_->Controle);
    d_->PanelDrogas->setObjectName(QStringLiteral("PanelDrogas"));
    auto* ld = new QHBoxLayout(d_->PanelDrogas);
    ld->addWidget(new QLabel(QStringLiteral("  Drogas Associadas (Soma na colula acima IV)"), d_->PanelDrogas), 1);
    ld->addWidget(new QLabel(QStringLiteral("DRENOS"), d_->PanelDrogas), 1);
    layout->addWidget(d_->PanelDrogas);

    auto* baixo = new QHBoxLayout;
    d_->DBGrid13 = new ui::DBGrid(xDrogasBalanco, d_->Controle);
    d_->DBGrid13->setObjectName(QStringLiteral("DBGrid13"));
    AdicionaColunasEnf(*d_->DBGrid13, {{"CODIGOMM", "Codigo", 60}, {"NOME", "Descrição da Droga", 220},
                                   {"QUANTIDADE", "Quantidade (ml)", 90}, {"USER1", "Usuário", 60}});
    // Positions 1 and 3 are the name, which comes from the code typed, and the user, which is
    // stamped on insertion. Changing the order of the columns above would lock the wrong ones.
    d_->DBGrid13->columns().at(1)->readOnly = true;
    d_->DBGrid13->columns().at(3)->readOnly = true;
    PintaLinhaGrid(*d_->DBGrid13);
    d_->DBGrid13->installEventFilter(new d::VigiaDrogas(*this, d_->DBGrid13));
    d_->DBGrid13->onDblClick = [this](ui::DBGrid& g) {
        if (g.selectedField() && g.selectedField()->fieldName() == QLatin1String("CODIGOMM"))
            EscolheSolucao();
    };
    baixo->addWidget(d_->DBGrid13, 1);

    d_->PanelDrenos = new QFrame(d_->Controle);
    d_->PanelDrenos->setObjectName(QStringLiteral("PanelDrenos"));
    auto* g = new QGridLayout(d_->PanelDrenos);
    const std::pair<const char*, const char*> drenos[] = {
        {"Torax Direito", "DRENOTORAXD"},     {"Torax Esquerdo", "DRENOTORAXE"},     {"Blake Direito", "DRENOBLAKED"},
        {"Blake Esquerdo", "DRENOBLAKEE"},    {"Penrose Direito", "DRENOPENROSED"},  {"Penrose Esquerdo", "DRENOPENROSEE"},
        {"Tubular Direito", "DRENOTUBULARD"}, {"Tubular Esquerdo", "DRENOTUBULARE"}, {"Portovac Direito", "DRENOPORTOVACD"},
        {"Portovac Esquerdo", "DRENOPORTOVACE"}, {"DVE", "DVE"},                    {"VAC", "VAC"}};
    int i = 0;
    // Two drains share a grid row, each with a label and a field. The sixth entry, i = 5, gets row
    // 2 with its label in column 2 and its field in column 3. The fields edit the same vital-sign
    // record as the main grid.
    for (const auto& [rotulo, campo] : drenos) {
        g->addWidget(new QLabel(QString::fromLatin1(rotulo), d_->PanelDrenos), i / 2, (i % 2) * 2);
        auto* e = new ui::DBEdit(DataSource, QString::fromLatin1(campo), d_->PanelDrenos);
        e->setObjectName(QStringLiteral("w_") + QString::fromLatin1(campo));
        g->addWidget(e, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    baixo->addWidget(d_->PanelDrenos, 1);
    layout->addLayout(baixo, 2);

    auto* vistas = new QHBoxLayout;
    d_->BtnTodos = new QPushButton(QStringLiteral("Todos"), d_->Controle);
    d_->BtnTodos->setObjectName(QStringLiteral("BtnTodos"));
    d_->BtnSoSinaisVitais = new QPushButton(QStringLiteral("Sinais Vitais"), d_->Controle);
    d_->BtnSoSinaisVitais->setObjectName(QStringLiteral("BtnSoSinaisVitais"));
    d_->BtnOutros = new QPushButton(QStringLiteral("Outros"), d_->Controle);
    d_->BtnOutros->setObjectName(QStringLiteral("BtnOutros"));
    d_->BtnBalancoHidrico = new QPushButton(QStringLiteral("Balanço Hidrico"), d_->Controle);
    d_->BtnBalancoHidrico->setObjectName(QStringLiteral("BtnBalancoHidrico"));
    for (QPushButton* b : {d_->BtnTodos, d_->BtnSoSinaisVitais, d_->BtnOutros, d_->BtnBalancoHidrico})
        vistas->addWidget(b);
    vistas->addStretch(1);
    layout->addLayout(vistas);
    ui::connect(d_->BtnTodos, &QPushButton::clicked, this, [this] { MostraBalanco(true); });
    ui::connect(d_->BtnSoSinaisVitais, &QPushButton::clicked, this, [this] { MostraBalanco(false); });

    // The bottom bar's vital-signs print and the intensive-care evolution window.
    d_->BtnSinais->setEnabled(true);
    ui::connect(d_->BtnSinais, &QPushButton::clicked, this, [this] { BtnSinaisClick(); });
    // This enables the button but does not show it. LeConfiguracao shows it when the parameter
    // EvolucaoUTI is "S".
    d_->Evolucao_uti->setEnabled(true);
    ui::connect(d_->Evolucao_uti, &QPushButton::clicked, this, [this] { EvolucaoUTIClick(); });
}

// Commits the change in r, reads the vital-sign list again with the filter in force and returns to
// the record that was selected. The result is the key of the row changed, for the caller to find
// it again; it is null when r is empty and returned no key.
QVariant TCad_Enfermagem::ConfirmaNoRegistro(db::DataSet& r, const QString& chave)
{
    // Both keys are taken before the commit and the new reading, after which the datasets may
    // stand on other rows. A key returned by the database is preferred to the one in the row.
    const QVariant valor = r.returnedValues().value(chave, r.isEmpty() ? QVariant() : r.field(chave).value());
    const QVariant evolucao =
        Evolucao->active() && !Evolucao->isEmpty() ? Evolucao->field(QStringLiteral("EVOLUCAO")).value() : QVariant();
    r.transaction()->commitWork();
    // The reading must follow the commit, and the return to the record must follow the reading.
    // Otherwise the user would be left on another record, with that record's drugs below.
    FiltraEvolucao(tipoFiltro_, condicaoFiltro_, d_->filtroPaciente_);
    if (!evolucao.isNull())
        Evolucao->locate(QStringLiteral("EVOLUCAO"), evolucao);
    return valor;
}

// Reads the accumulated balance again for the current attendance. Before CriaControle there is no
// dataset and nothing happens. The dataset is closed before the attendance is tested, so without
// one no total of an earlier attendance remains.
void TCad_Enfermagem::ReabreBalanco()
{
    if (!Balanco)
        return;
    Balanco->close();
    const int codigocps = CodigoCPS();
    if (codigocps <= 0)
        return;
    Balanco->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    Balanco->open();
}

// The scale window is created on first use and kept. Its last choice is cleared before it is
// shown, so that an old answer is not taken for a new one; cancelling or choosing nothing leaves
// the record alone.
void TCad_Enfermagem::EscolheDor()
{
    if (!d_->EscalaDor)
        d_->EscalaDor = new TEscalaDor(this);
    d_->EscalaDor->Selecao.clear();
    if (ui::Modal::exec(*d_->EscalaDor) != QDialog::Accepted || d_->EscalaDor->Selecao.isEmpty())
        return;
    // Editing starts only from browse. A record already being typed or changed simply receives the
    // value, and nothing is posted here.
    if (Evolucao->state() == db::State::Browse)
        Evolucao->edit();
    Evolucao->field(QStringLiteral("DOR")).setValue(d_->EscalaDor->Selecao.toInt());
}

void TCad_Enfermagem::EscolheSolucao()
{
    if (!Consulta)
        CriaConsulta();
    if (Consulta->ShowSolucoes() != 1)
        return;
    // With no drugs yet a row is appended; otherwise the selected row is changed. When a row is
    // already being entered or edited, neither is called and the choice goes into that row.
    if (DrogasBalanco->state() == db::State::Browse) {
        if (DrogasBalanco->isEmpty())
            DrogasBalanco->append();
        else
            DrogasBalanco->edit();
    }
    // Only the code is set. The name belongs to the validation of CODIGOMM in CriaControle.
    DrogasBalanco->field(QStringLiteral("CODIGOMM")).setValue(Consulta->Solucoes().toInt());
}

// Stores the vital-sign record still being typed, so that drugs can be tied to its key. A record
// merely being browsed is left alone, and the cursor does not move. After the post the list goes
// to its first record, provided the post left it open.
void TCad_Enfermagem::EntraNasDrogas()
{
    if (Evolucao->state() != db::State::Insert && Evolucao->state() != db::State::Edit)
        return;
    Evolucao->post();
    if (Evolucao->active())
        Evolucao->first();
}

// Puts the cursor on the temperature, the first measure. The column is found by field name, so
// moving it does no harm here. Without the grid nothing happens.
void TCad_Enfermagem::FocaSinaisVitais()
{
    if (!d_->DBGrid14)
        return;
    const auto& colunas = d_->DBGrid14->columns();
    for (int c = 0; c < int(colunas.size()); ++c)
        if (colunas.at(c)->fieldName == QLatin1String("TEMPERATURA"))
            d_->DBGrid14->setSelectedIndex(c);
    d_->DBGrid14->setFocus();
}

void TCad_Enfermagem::MostraBalanco(bool todos)
{
    d_->PanelDrogas->setVisible(todos);
    d_->DBGrid13->setVisible(todos);
    d_->PanelDrenos->setVisible(todos);
    // Columns 12 to 23 (counted from 1), "DOR" to "NECESSITAO2": the balance block. The
    // columns keep the choice, so that the list read again after a save shows the same view.
    const auto& colunas = d_->DBGrid14->columns();
    // The bounds count from 0: 11 is DOR and 22 is NECESSITAO2. The size test ends the loop early
    // if the grid has fewer columns.
    for (int c = 11; c <= 22 && c < int(colunas.size()); ++c) {
        colunas.at(size_t(c))->visible = todos;
        d_->DBGrid14->setColumnHidden(c, !todos);
    }
}

// The field name comes from the selected field or, when there is none, from the selected column;
// with neither it is empty. A column without a hint of its own leaves the previous one in place.
void TCad_Enfermagem::DicaColunaControle()
{
    db::Field* f = d_->DBGrid14->selectedField();
    const QString campo = f ? f->fieldName() : (d_->DBGrid14->selectedColumn() ? d_->DBGrid14->selectedColumn()->fieldName : QString());
    if (const std::optional<QString> dica = DicaColunaControleEnf(campo))
        d_->DBGrid14->setToolTip(*dica);
}

void TCad_Enfermagem::BtnSinaisClick()
{
    // The filter window belonging to this chart is remembered in the chart before it is opened for
    // the current attendance.
    d_->FiltroSinaisVitaes = &TFiltroSinaisVitaes::Da(*this);
    TFiltroSinaisVitaes::Abre(*this, CodigoCPS());
}

// Each click builds a new window with the chart as its parent. It is shown without waiting for it,
// so the chart stays usable beside it.
void TCad_Enfermagem::EvolucaoUTIClick()
{
    auto* janela = new Tficha_evolucaouti(this);
    janela->show();
}
