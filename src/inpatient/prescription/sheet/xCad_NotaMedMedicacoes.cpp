// The medication lines (NotaMed2): the kit rules when a kit code is set, the defaults of a
// new line, the checks before and after a post, the day count and alert sign of each row,
// and the route and posology panels of the grid.
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "core/xRotinasChaves.h"
#include "data/consulta/pickers/xConsulta_Substancia.h"
#include "data/consulta/xConsulta.h"
#include "data/xAlertaKit.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "data/xImagensPrescricao.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "inpatient/prescription/xInsMedPrescricao.h"
#include "inpatient/prescription/xListaDiluentes.h"
#include "inpatient/prescription/xVerificaKitsNotaMed.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Modal.h"
#include "printing/xParametrosLidos.h"

// Ties the medication grid, its buttons and its menu to the rules of NotaMed2. The controls only
// write fields; the field events then check the kit and fill the line from it, and the dataset
// events guard inserting and posting. Each successful post commits and reopens the dataset, which
// reloads the day counts and allergies that NotaMed2CalcFields reads. KitValidado carries the news
// of a validated kit code from A_KITSValidate to NotaMed2AfterPost; being static, it is shared by
// all windows of the class.
bool TCad_NotaMed::KitValidado = false;

namespace {
namespace WS_UNIDADE {

struct ViaKit {
    const char* flag;     // PACOTE1 column
    const char* botao;    // the button's caption, written by the button
    const char* unica;    // written when it is the kit's only route; null: never
};

// The table order is the order of the buttons. An entry with a null third text is left out when
// the kit's routes are counted: a kit marked "S" for ORAL and SONDAOROGASTRICA counts one route
// and gets "Oral".
const ViaKit vias[] = {
    {"AURICULAR", "Auricular", "Auricular"},
    {"GASTROSTOMIA", "Gastrostomia", "Gastrotomia"},
    {"NASAL", "Nasal", "Nasal"},
    {"IM", "I.M.", "I.M."},
    {"IV", "E.V.", "E.V."},
    {"SUBCUTANEA", "Sub-Cutânea", "Sub-cutânea"},
    {"SUBLINGUAL", "Sub-Lingual", "Sub-lingual"},
    {"TOPICO", "Tópico", "Tópico"},
    {"VAGINAL", "Vaginal", "Vaginal"},
    {"VULVAR", "Vulvar", "Vulvar"},
    {"INALATORIA", "Inalatória", "Inalatória"},
    {"OCULAR", "Ocular", "Ocular"},
    {"ORAL", "Oral", "Oral"},
    {"RETAL", "Retal", "Retal"},
    {"SONDAENTERAL", "Sonda Enteral", "Sonda Enteral"},
    {"SONDAJNASOGASTRICA", "Sonda Naso-Gástrica", "Sonda naso-gástrica"},
    {"CAVIDADEORAL", "Cavidade Oral", "Cavidade Oral"},
    {"SONDAOROGASTRICA", "Sonda orogastrica", nullptr},
};

// PosologiaClick writes the caption into the field, so these texts are stored data. "4/4 h" and
// "Diário" are also compared literally further down, and changing them here alone would break
// those tests.
const char* const posologias[] = {"Diário",      "1/1 h",    "4/4 h",   "12/12 h",     "2/2 h",      "6/6 h",
                                  "24 h",        "3/3 h",    "8/8 h",   "Após Almoço", "Em Jejum",   "À noite",
                                  "Manhã",       "Sistemático", "No momento", "A.C.M."};

// The kit's row of PACOTE1, empty when it has none.
QVariantMap kitDaLinha(TDados& dados, const QVariant& pacote)
{
    QVariantMap kit;
    // A null or blank code returns the empty map without a query. An unknown code gives the same
    // empty map, so callers that must tell the two apart look at the field itself.
    if (pacote.isNull() || pacote.toString().trimmed().isEmpty())
        return kit;
    db::Statement q(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT * FROM PACOTE1 WHERE PACOTE = :P"));
    q.param(QStringLiteral("P")).setValue(pacote.toInt());
    q.execute();
    // Copies every column under its own name, so callers can read any flag of the kit from this
    // single read.
    if (q.next())
        for (const db::ColumnInfo& c : q.columns())
            kit.insert(c.name, q.value(c.name));
    q.close();
    return kit;
}

// A null or absent column gives an empty text, which is neither "S" nor "N". Callers rely on that
// third case: one counts routes marked "S", another hides only those marked "N".
QString marca(const QVariantMap& kit, const char* coluna)
{
    return kit.value(QString::fromLatin1(coluna)).toString().trimmed().toUpper();
}

// The description a kit picked from the list keeps: without a leading "KIT " and, after
// it, without a leading "KIT DE ".
QString SemPrefixoKit(QString descricao)
{
    // The test ignores case while the rest of the text keeps its own: "Kit Soro" becomes "Soro".
    // The counts 4 and 7 are the lengths of the prefixes, blanks included.
    if (descricao.toUpper().startsWith(QLatin1String("KIT ")))
        descricao.remove(0, 4);
    if (descricao.toUpper().startsWith(QLatin1String("KIT DE ")))
        descricao.remove(0, 7);
    return descricao;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_NotaMed::CriaMedicacoes()
{
    // The order matters: the panels are placed beside the grid, and the handlers connected last
    // use the groups and buttons made before them.
    RegrasMedicacoes();
    CriaGradeMedicacoes();
    CriaPainelMedicacoes();
    CriaMenuMedicacoes();
}

// The drug line's fields and the rules of its dataset; every item table saves a header
// still being inserted before its first row.
void TCad_NotaMed::RegrasMedicacoes()
{
    namespace d = WS_UNIDADE;
    db::DataSet& n2 = *NotaMed2;
    // DIA and ESTADO are calculated: NotaMed2CalcFields fills them and they are not typed in the
    // grid.
    n2.addField(QStringLiteral("DIA"), db::FieldType::Integer, 0, db::FieldKind::Calculated).displayLabel =
        QStringLiteral("Dia");
    n2.addField(QStringLiteral("ESTADO"), db::FieldType::String, 1, db::FieldKind::Calculated).displayLabel =
        QStringLiteral("*");
    n2.addField(QStringLiteral("A_KITS"), db::FieldType::Integer);
    // The 120 characters match the cut that A_KITSChange applies to the kit's name.
    n2.addField(QStringLiteral("MEDICAMENT"), db::FieldType::String, 120).required = true;
    n2.field(QStringLiteral("MEDICAMENT")).displayLabel = QStringLiteral("Descrição");
    n2.addField(QStringLiteral("SUSPENSO"), db::FieldType::String, 1);
    n2.addField(QStringLiteral("SENECESSARIO"), db::FieldType::String, 1);
    n2.addField(QStringLiteral("POSOLOGIA"), db::FieldType::String, 60);
    n2.addField(QStringLiteral("QUANTIDADE"), db::FieldType::Integer);
    // A_KITSValidate may refuse the code; A_KITSChange fills the rest of the line from an accepted
    // one.
    n2.field(QStringLiteral("A_KITS")).onValidate = [this](db::Field& f) { A_KITSValidate(f); };
    n2.field(QStringLiteral("A_KITS")).onChange = [this](db::Field& f) { A_KITSChange(f); };
    // Typed text is trimmed and uppercased, so " s " is stored as "S". The row colour and the
    // duplicate query compare with exactly that letter.
    n2.field(QStringLiteral("SUSPENSO")).onSetText = [](db::Field& f, const QString& t) { f.setValue(t.trimmed().toUpper()); };
    n2.field(QStringLiteral("SUSPENSO")).onChange = [this](db::Field& f) { SUSPENSOChange(f); };
    n2.field(QStringLiteral("SENECESSARIO")).onSetText = [](db::Field& f, const QString& t) {
        f.setValue(t.trimmed().toUpper());
    };
    // Blank is accepted besides S and N. The warning is shown here and Abort then stops the
    // change.
    n2.field(QStringLiteral("SENECESSARIO")).onValidate = [](db::Field& f) {
        const QString v = f.asString().trimmed();
        if (!v.isEmpty() && v != QLatin1String("S") && v != QLatin1String("N")) {
            ui::Dialogs::warning(QStringLiteral("O campo só pode ser preenchido com S ou N!"));
            throw db::Abort();
        }
    };
    // The quantity drops to 0 only for this exact text and only when the parameter is "S".
    n2.field(QStringLiteral("POSOLOGIA")).onChange = [this](db::Field& f) {
        if (f.asString() == QLatin1String("Se necessário") &&
            ParametroAparado("MudaQtdItemPosologSeNec") == QLatin1String("S"))
            NotaMed2->field(QStringLiteral("QUANTIDADE")).setValue(0);
    };
    n2.onNewRecord = [this](db::DataSet&) { NotaMed2AfterInsert(); };
    // The header is saved before the new line exists, so that NotaMed2AfterInsert copies the
    // A_NOTAMED of a saved prescription.
    n2.beforeInsert = [this](db::DataSet&) { SalvaCabecalhoAntesDoItem(); };
    n2.beforePost = [this](db::DataSet&) { NotaMed2BeforePost(); };
    n2.afterPost = [this](db::DataSet&) { NotaMed2AfterPost(); };
    n2.afterEdit = [this](db::DataSet& ds) { dados_.CarimbaAlteracao(ds, TDados::Geracao::Antiga); };
    n2.beforeOpen = [this](db::DataSet&) { NotaMed2BeforeOpen(); };
    n2.onCalcFields = [this](db::DataSet& ds) { NotaMed2CalcFields(ds); };
    for (db::DataSet* ds : {NotaMed4, NotaMed5, NotaMed6, NotaMed8, NotaMed9, NotaMed10, NotaMed12})
        ds->beforeInsert = [this](db::DataSet&) { SalvaCabecalhoAntesDoItem(); };
}

// The grid's columns in their order, the posology and suspension choices, the pickers of
// its cells, the signs and the row colours.
void TCad_NotaMed::CriaGradeMedicacoes()
{
    namespace d = WS_UNIDADE;
    d_->DBGrid2->gridModel()->clearColumns();
    // The array order is the order on screen. ESTADO must stay first, because the picture delegate
    // is attached to column 0 by number.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"ESTADO", "*", 20},           {"ORDEM", "Ordem", 40},          {"A_KITS", "Itens", 60},
                   {"MEDICAMENT", "Descrição", 250}, {"DILUENTE", "Diluente", 120}, {"DIA", "Dia", 30},
                   {"QUANTIDADE", "Quant.", 50},   {"POSOLOGIA", "Posologia", 100}, {"SENECESSARIO", "Se Necessário", 60},
                   {"VIA", "Via  de Adm.", 80},     {"SUSPENSO", "Suspenso", 50},   {"OBS", "Observação", 150},
                   {"PARCELA", "Parte", 40}};
    for (const auto& c : colunas) {
        ui::GridColumn& col = d_->DBGrid2->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        const QString campo = QString::fromLatin1(c.campo);
        // MEDICAMENT and VIA are not typed in the grid: the kit fills them, and the route buttons
        // write VIA. A_KITS starts editable and may be locked later by ColunaMedicacaoMudou.
        col.readOnly = campo == QLatin1String("MEDICAMENT") || campo == QLatin1String("VIA") ||
                       campo == QLatin1String("PARCELA") || campo == QLatin1String("ESTADO") ||
                       campo == QLatin1String("DIA");
        if (campo == QLatin1String("POSOLOGIA"))
            col.pickList = {QStringLiteral("Diário"),      QStringLiteral("1/1 h"),      QStringLiteral("2/2 h"),
                            QStringLiteral("3/3 h"),       QStringLiteral("4/4 h"),      QStringLiteral("6/6 h"),
                            QStringLiteral("8/8 h"),       QStringLiteral("12/12 h"),    QStringLiteral("24 h"),
                            QStringLiteral("Em Jejum"),    QStringLiteral("Após Almoço"), QStringLiteral("À Noite"),
                            QStringLiteral("Manhã"),       QStringLiteral("Sistemático"), QStringLiteral("A.C.M."),
                            QStringLiteral("No Momento")};
        if (campo == QLatin1String("SUSPENSO"))
            col.pickList = {QStringLiteral("S")};
        // Only these two columns have an ellipsis button, which is why onEllipsis can treat
        // everything but A_KITS as the diluent.
        col.ellipsis = campo == QLatin1String("A_KITS") || campo == QLatin1String("DILUENTE");
    }
    // "Itens" opens the kit picker, "Diluente" the diluents of the line's kit.
    d_->DBGrid2->onEllipsis = [this](ui::DBGrid&, const QString& campo) {
        if (campo == QLatin1String("A_KITS"))
            BuscaKit();
        else
            DiluenteClick();
    };
    // The allergy and high-alert signs as pictures.
    d_->DBGrid2->setItemDelegateForColumn(0, new TIconesPrescricaoDelegate(QStringLiteral("ESTADO"), d_->DBGrid2));
    d_->DBGrid2->setToolTip(QStringLiteral("insert para novo item, CTRL+Del para excluir uma linha"));
    d_->DBGrid2->installEventFilter(this);
    d_->DBGrid3->installEventFilter(this);
    // Odd records in the grid colour, even ones white; suspended lines in red.
    PintaLinhaGrid(*d_->DBGrid2, [this] {
        // Compares with a capital S; the setter of SUSPENSO uppercases typed text for this.
        return NotaMed2->field(QStringLiteral("SUSPENSO")).asString() == QLatin1String("S");
    });
}

// Route and posology panels, the justification box and the panel's buttons.
void TCad_NotaMed::CriaPainelMedicacoes()
{
    namespace d = WS_UNIDADE;
    // The grid must already sit in a parent that has a layout, since the panels are added to that
    // layout at the end.
    auto* pai = d_->DBGrid2->parentWidget();
    auto* painel = new QHBoxLayout;
    d_->GroupBox8 = new QGroupBox(QStringLiteral("Via de Administração"), pai);
    d_->GroupBox8->setObjectName(QStringLiteral("GroupBox8"));
    auto* gv = new QGridLayout(d_->GroupBox8);
    int i = 0;
    for (const d::ViaKit& v : d::vias) {
        auto* b = new QPushButton(QString::fromUtf8(v.botao), d_->GroupBox8);
        b->setObjectName(QStringLiteral("Via") + QString::fromLatin1(v.flag));
        // MostraViasDoKit reads this property back to find the PACOTE1 column of the button.
        b->setProperty("flag", QString::fromLatin1(v.flag));
        // Six buttons per row: the seventh entry has i = 6 and lands in row 1, column 0.
        gv->addWidget(b, i / 6, i % 6);
        ++i;
        d_->BotoesVia << b;
        ui::connect(b, &QPushButton::clicked, this, [this, b] { ViaClick(b); });
    }
    painel->addWidget(d_->GroupBox8, 2);
    d_->GroupBox9 = new QGroupBox(QStringLiteral(" Opções  "), pai);
    d_->GroupBox9->setObjectName(QStringLiteral("GroupBox9"));
    auto* gp = new QGridLayout(d_->GroupBox9);
    i = 0;
    for (const char* p : d::posologias) {
        auto* b = new QPushButton(QString::fromUtf8(p), d_->GroupBox9);
        // Eight per row, so the 16 entries fill two rows; "8/8 h" has i = 8 and opens the second.
        gp->addWidget(b, i / 8, i % 8);
        ++i;
        d_->BotoesPosologia << b;
        ui::connect(b, &QPushButton::clicked, this, [this, b] { PosologiaClick(b); });
    }
    // The route group is the one shown at first; ColunaMedicacaoMudou swaps the two.
    // SaiDaGradeMedicacao also reads the visibility of this group, so it is more than a matter of
    // looks.
    d_->GroupBox9->hide();
    painel->addWidget(d_->GroupBox9, 2);
    d_->PanelJustificativa = new QGroupBox(QStringLiteral("Justificativa"), pai);
    auto* lj = new QVBoxLayout(d_->PanelJustificativa);
    d_->DBMemoJustificativa = new ui::DBMemo(xNotaMed2, QStringLiteral("SUSPENSO_JUSTIF"), d_->PanelJustificativa);
    d_->DBMemoJustificativa->setDataReadOnly(true);
    lj->addWidget(d_->DBMemoJustificativa);
    // Stays hidden until the data source reports a row with a justification.
    d_->PanelJustificativa->hide();
    painel->addWidget(d_->PanelJustificativa, 1);
    auto* botoes = new QVBoxLayout;
    d_->BotaoIncluirMedicacao = new QPushButton(QStringLiteral(" INCLUIR UMA NOVA MEDICAÇÃO"), pai);
    d_->BotaoIncluirMedicacao->setObjectName(QStringLiteral("BotaoIncluirMedicacao"));
    d_->BotaoIncluirMedicacao->setToolTip(QStringLiteral("Incluir novo Item em Prescrição"));
    botoes->addWidget(d_->BotaoIncluirMedicacao);
    ui::connect(d_->BotaoIncluirMedicacao, &QPushButton::clicked, this, [this] { IncluirMedicacaoClick(); });
    d_->BotaoSuspenderTudo = new QPushButton(QStringLiteral("Suspender Tudo"), pai);
    d_->BotaoSuspenderTudo->setObjectName(QStringLiteral("BotaoSuspenderTudo"));
    d_->BotaoMostraBula = new QPushButton(QStringLiteral("Mostra Bula"), pai);
    d_->BotaoMostraBula->setObjectName(QStringLiteral("BotaoMostraBula"));
    botoes->addWidget(d_->BotaoSuspenderTudo);
    botoes->addWidget(d_->BotaoMostraBula);
    painel->addLayout(botoes);
    // A plain QLayout offers addItem but no addLayout, hence this call for a nested layout.
    pai->layout()->addItem(painel);
    ui::connect(d_->BotaoSuspenderTudo, &QPushButton::clicked, this, [this] { SuspenderTudoClick(); });
    ui::connect(d_->BotaoMostraBula, &QPushButton::clicked, this, [this] {
        // The hook is looked up at the moment of the click, so it may be registered after the
        // window is built; without one the button does nothing.
        if (const GanchosNotaMed::Comando& bula = Ganchos_NotaMed().MostraBula)
            bula(*this);
    });
}

// The grid's menu, the work of entering and leaving its route, posology and description
// columns, and the justification shown with a justified suspension.
void TCad_NotaMed::CriaMenuMedicacoes()
{
    d_->PopupMedicacao = new QMenu(d_->DBGrid2);
    d_->PopupMedicacao->setObjectName(QStringLiteral("PopupMedicacao"));
    // Each action runs inside ui::guarded, because an exception such as Abort must not escape from
    // a slot into Qt's event loop.
    const auto acao = [this](const char* texto, std::function<void()> f) {
        QAction* a = d_->PopupMedicacao->addAction(QString::fromUtf8(texto));
        QObject::connect(a, &QAction::triggered, this, [f = std::move(f)] { ui::guarded(f); });
        return a;
    };
    d_->ActApagarItem = acao("Apagar item", [this] {
        // Removing needs a current row, so an inactive or empty dataset is passed over.
        if (NotaMed2->active() && !NotaMed2->isEmpty())
            NotaMed2->remove();
    });
    d_->ActLimparItem = acao("Limpar Item", [this] {
        LimpaCampos({QStringLiteral("A_KITS"), QStringLiteral("MEDICAMENT"), QStringLiteral("DILUENTE"),
                     QStringLiteral("QUANTIDADE"), QStringLiteral("POSOLOGIA"), QStringLiteral("VIA")});
    });
    d_->ActLimparDescricao = acao("Limpar Descrição", [this] { LimpaCampos({QStringLiteral("MEDICAMENT"), QStringLiteral("A_KITS")}); });
    d_->ActLimparDiluente = acao("Limpar Diluente", [this] { LimpaCampos({QStringLiteral("DILUENTE")}); });
    d_->ActLimparQuantidade = acao("Limpar Quantidade", [this] { LimpaCampos({QStringLiteral("QUANTIDADE")}); });
    d_->ActLimparPosologia = acao("Limpar Posologia", [this] { LimpaCampos({QStringLiteral("POSOLOGIA")}); });
    d_->ActLimparVia = acao("Limpar Via de Administração", [this] { LimpaCampos({QStringLiteral("VIA")}); });
    d_->ActSuspender = acao("Suspender", [this] { SuspenderClick(); });
    d_->ActSeNecessarioS = acao("Se necessário = S", [this] { SeNecessario(QStringLiteral("S")); });
    d_->ActSeNecessarioN = acao("Se necessário = N", [this] { SeNecessario(QStringLiteral("N")); });
    d_->DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a position inside the widget, while popup expects screen coordinates.
    QObject::connect(d_->DBGrid2, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& p) { d_->PopupMedicacao->popup(d_->DBGrid2->mapToGlobal(p)); });

    // Entering and leaving the route, posology and description columns.
    QObject::connect(d_->DBGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this](const QModelIndex& atual, const QModelIndex& anterior) {
                         // Moving up or down within one column changes no panel; only a change of
                         // column does.
                         if (atual.column() != anterior.column())
                             ui::guarded([this, atual, anterior] { ColunaMedicacaoMudou(atual.column(), anterior.column()); });
                     });
    xNotaMed2->onDataChange = [this](db::DataSource&, db::Field* campo) {
        // A given field means that just one value changed. Only the call without a field refreshes
        // the justification and the route buttons.
        if (campo)
            return;
        const bool justificada = NotaMed2->active() && !NotaMed2->isEmpty() &&
                                 !NotaMed2->field(QStringLiteral("SUSPENSO_JUSTIF")).asString().trimmed().isEmpty();
        d_->PanelJustificativa->setVisible(justificada);
        // The visible routes depend on the kit of the current row, so they are worked out again
        // here.
        MostraViasDoKit();
    };
}

void TCad_NotaMed::SalvaCabecalhoAntesDoItem()
{
    db::DataSet& n = *NotaMed;
    // Only a header still being inserted and not marked as printed needs saving; in other cases
    // the item may go ahead at once.
    if (n.state() != db::State::Insert || n.field(QStringLiteral("IMPRESSO")).asString() == QLatin1String("S"))
        return;
    ActGravarExecute();
    // Still in insert means that the saving did not go through. Abort then prevents the item,
    // which would otherwise belong to no stored prescription.
    if (n.state() == db::State::Insert)
        throw db::Abort();
}

void TCad_NotaMed::A_KITSValidate(db::Field& campo)
{
    namespace d = WS_UNIDADE;
    // Set before any check, and also for a code with no row in PACOTE1, because NotaMed2AfterPost
    // needs it for code 0.
    KitValidado = true;
    const QVariantMap kit = d::kitDaLinha(dados_, campo.value());
    // Without a kit row there are no flags to test; A_KITSChange reports the unknown code.
    if (kit.isEmpty())
        return;
    const bool antibiotico = d::marca(kit, "ANTIBIOTICO") == QLatin1String("S");
    // An antibiotic in an INTERCORRENCIA prescription is refused unless the parameter is exactly
    // "S"; a blank parameter therefore refuses.
    if (NotaMed->field(QStringLiteral("INTERCORRENCIA")).asString() == QLatin1String("S") && antibiotico &&
        ParametroAparado("InstPermiteAntibioticoIntercorrencia") != QLatin1String("S"))
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Não é possivel prescrever um antibiótico em uma prescrição de "
                                                        "intercorrência,\rfavor adicionar a prescrição principal do dia "
                                                        "do paciente"));
    db::DataSet& cps1 = *dados_.CPS1;
    // The attendance counts as emergency when CODIGOPLA is "2"; an inactive or empty CPS1 counts
    // as not being one.
    const bool emergencia =
        cps1.active() && !cps1.isEmpty() && cps1.field(QStringLiteral("CODIGOPLA")).asString().trimmed() == QLatin1String("2");
    if (emergencia && antibiotico)
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Não é possivel prescrever Antibiotico em uma prescrição de "
                                                        "emergência,\rBloqueio efetuado pela Farmácia no KIT de Produtos"));
    // In this column "S" blocks the kit in an emergency; it does not release it.
    if (emergencia && d::marca(kit, "EMERGENCIA") == QLatin1String("S"))
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Não é possivel prescrever este item em uma prescrição de "
                                                        "emergência,\rBloqueio efetuado pela Farmácia no KIT de Produtos"));
    // The kit's note is only shown and does not hold back the code.
    const QString observacao = kit.value(QStringLiteral("OBSERVACAO")).toString().trimmed();
    if (!observacao.isEmpty())
        ui::Dialogs::warning(QStringLiteral("Mensagem:") + observacao);

    // Without the Almoxa connection the method ends here, so neither the stock nor the allergy
    // check below takes place.
    if (!dados_.conexoes().Almoxa)
        return;
    const bool semSaldo = xsemSaldo.trimmed() == QLatin1String("S");
    db::DataSet& pac = *dados_.Paciente;
    // With no current patient the number 0 is passed on.
    const QSet<int> alergias =
        AlergiasDoPaciente(dados_, pac.active() && !pac.isEmpty() ? pac.field(QStringLiteral("CODIGOPAC")).asInteger() : 0);
    for (int p : ProdutosDoKit(dados_, campo.asInteger())) {
        // The balance is looked up only when xsemSaldo is "S". A product for which no balance
        // comes back is not refused; the first one reported without stock refuses the whole kit.
        if (semSaldo)
            if (const auto s = SaldoDoProduto(dados_, p); s && s->semSaldo())
                ui::Dialogs::refuse(ui::Warning, QStringLiteral("Produto %1 - %2 sem Saldo").arg(p).arg(s->nome));
        // An allergy is announced once per substance but does not refuse the kit: the prescriber
        // decides.
        for (const QString& nome : SubstanciasAlergicas(dados_, p, alergias))
            ui::Dialogs::error(QStringLiteral("Atenção!\rPaciente alergico a ") + nome);
    }
}

void TCad_NotaMed::A_KITSChange(db::Field& campo)
{
    namespace d = WS_UNIDADE;
    const QVariantMap kit = d::kitDaLinha(dados_, campo.value());
    // A cleared code passes silently. A code without a kit is announced, and the description,
    // diluent, posology and route stay as they were.
    if (!campo.isNull() && kit.isEmpty())
        ui::Dialogs::error(QStringLiteral("Medicação não Padronizada!"));
    if (!kit.isEmpty()) {
        db::DataSet& n2 = *NotaMed2;
        n2.field(QStringLiteral("MEDICAMENT")).setValue(kit.value(QStringLiteral("NOME")).toString().left(120));
        db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
        // The diluent with the lowest INDICE is taken. The inner join skips diluents whose product
        // is not in MATMED.
        q.setSql(QStringLiteral("SELECT FIRST 1 D.DESCRICAO, D.QUANTIDADE, M.A_NOME FROM PACOTE_DILUENTE D INNER JOIN "
                                "MATMED M ON (M.CODIGOMM = D.CODIGO) WHERE D.PACOTE = :P ORDER BY D.INDICE"));
        q.param(QStringLiteral("P")).setValue(campo.asInteger());
        q.execute();
        if (q.next()) {
            const QString descricao = q.value(0).toString().trimmed();
            // With a description, the text is built from quantity and description; a blank one
            // falls back to the product name. Either is cut to 150 characters.
            n2.field(QStringLiteral("DILUENTE"))
                .setValue((descricao.isEmpty() ? q.value(2).toString() : TListaDiluentes::TextoDiluente(q.value(1), descricao))
                              .left(150));
            q.close();
        } else {
            // A kit without a diluent must clear the field, or the diluent of the kit chosen
            // before would stay on the line.
            n2.field(QStringLiteral("DILUENTE")).clear();
        }
        const QString posologia = kit.value(QStringLiteral("POSOLOGIA")).toString().trimmed();
        // Replaced only when the kit brings a posology, so a default such as "No momento" survives
        // a kit without one.
        if (!posologia.isEmpty())
            n2.field(QStringLiteral("POSOLOGIA")).setValue(posologia.left(60));
        const char* unica = nullptr;
        // Counts the routes marked "S" and remembers the last one seen, which is the right text
        // only when the count ends at 1.
        int marcadas = 0;
        for (const d::ViaKit& v : d::vias)
            if (v.unica && d::marca(kit, v.flag) == QLatin1String("S")) {
                ++marcadas;
                unica = v.unica;
            }
        // With none or several routes marked, VIA keeps its value and the choice is left to the
        // buttons. A kit with only IV marked gets "E.V." at once.
        if (marcadas == 1)
            n2.field(QStringLiteral("VIA")).setValue(QString::fromUtf8(unica));
    }
    // Runs for an unknown code too, in which case every route is offered.
    MostraViasDoKit();
    d_->GroupBox8->show();
}

void TCad_NotaMed::MostraViasDoKit()
{
    namespace d = WS_UNIDADE;
    const bool temLinha = NotaMed2->active() && !NotaMed2->isEmpty();
    const QVariantMap kit = temLinha ? d::kitDaLinha(dados_, NotaMed2->field(QStringLiteral("A_KITS")).value()) : QVariantMap();
    for (QPushButton* b : std::as_const(d_->BotoesVia)) {
        const QByteArray flag = b->property("flag").toString().toLatin1();
        // Only an explicit "N" hides a route; a blank flag leaves it visible. Without a kit all
        // the buttons are shown.
        b->setVisible(kit.isEmpty() || d::marca(kit, flag.constData()) != QLatin1String("N"));
    }
}

void TCad_NotaMed::NotaMed2AfterInsert()
{
    db::DataSet& n2 = *NotaMed2;
    const QDateTime data = NotaMed->field(QStringLiteral("DATAHORA")).asDateTime();
    // The limit is yesterday at midnight. If today is the 10th, a prescription dated the 9th at
    // 00:00 still takes items, and one of the 8th at 23:59 does not.
    if (data < QDateTime(Agora().date().addDays(-1), QTime(0, 0))) {
        // Refusing here drops the new row: nothing was appended.
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossivel adicionar item na Prescrição c/ data\ranterior a de hoje. "
                                                      "Por favor realize\ruma cópia."));
    }
    // The key is drawn now and not at posting, so NotaMed2AfterPost can use it to find the line
    // again.
    n2.field(QStringLiteral("SEQUENCIA")).setValue(ProximoCodigo(QStringLiteral("GEN_NOTAMED2"), n2.database()));
    // The highest number that NotaMed2BeforePost accepts.
    n2.field(QStringLiteral("ORDEM")).setValue(QStringLiteral("99"));
    n2.field(QStringLiteral("A_NOTAMED")).setValue(NotaMed->field(QStringLiteral("A_NOTAMED")).value());
    // A single blank still counts as missing: the ObrigatorioVia check trims before it tests.
    n2.field(QStringLiteral("VIA")).setValue(QStringLiteral(" "));
    n2.field(QStringLiteral("DILUENTE")).setValue(QStringLiteral(" "));
    n2.field(QStringLiteral("SENECESSARIO")).setValue(QStringLiteral("N"));
    n2.field(QStringLiteral("QUANTIDADE")).setValue(1);
    dados_.CarimbaInclusao(n2, TDados::Geracao::Antiga);
    db::DataSet& cps1 = *dados_.CPS1;
    const bool emergencia =
        cps1.active() && !cps1.isEmpty() && cps1.field(QStringLiteral("CODIGOPLA")).asString().trimmed() == QLatin1String("2");
    // Emergency and INTERCORRENCIA lines start with "No momento"; a kit with a posology of its own
    // replaces it later.
    if (emergencia || NotaMed->field(QStringLiteral("INTERCORRENCIA")).asString() == QLatin1String("S"))
        n2.field(QStringLiteral("POSOLOGIA")).setValue(QStringLiteral("No momento"));
}

void TCad_NotaMed::NotaMed2BeforePost()
{
    namespace d = WS_UNIDADE;
    db::DataSet& n2 = *NotaMed2;
    // Both obligations are tested on trimmed text, so blanks do not satisfy them, and each applies
    // only while its parameter is "S".
    if (ParametroAparado("ObrigatorioPos") == QLatin1String("S") &&
        n2.field(QStringLiteral("POSOLOGIA")).asString().trimmed().isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Obrigatório Posologia no Item de Medicação. Parametro:\"ObrigatorioPos\""));
    if (ParametroAparado("ObrigatorioVia") == QLatin1String("S") &&
        n2.field(QStringLiteral("VIA")).asString().trimmed().isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Obrigatório Via no Item de Medicação. Parametro:\"ObrigatorioVia\""));
    db::Field& ordem = n2.field(QStringLiteral("ORDEM"));
    if (!ordem.asString().trimmed().isEmpty()) {
        bool ok = false;
        const int numero = ordem.asString().trimmed().toInt(&ok);
        // Accepts 0 to 99; "100", "-1" or "a" raise the error. A blank order skips this block and
        // is stored blank.
        if (!ok || numero < 0 || numero > 99)
            throw db::DataError(QStringLiteral("'%1' não é um número inteiro válido").arg(ordem.asString().trimmed()));
        // Padded to two digits, so 7 becomes "07". As plain text "7" would sort after "10", while
        // "07" sorts before it.
        ordem.setValue(QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')));
    }
    const int kit = n2.field(QStringLiteral("A_KITS")).asInteger();
    // Only a new line with a real kit can be a duplicate here. Edited lines and code 0 pass
    // without the query.
    if (n2.state() == db::State::Insert && kit > 0) {
        // Runs in the dataset's own transaction, so it also sees what that transaction has written
        // and not yet committed. Suspended lines do not count, which lets a suspended kit be
        // prescribed again.
        const QVariant existente = db::scalar(
            *n2.database(),
            QStringLiteral("SELECT FIRST 1 SEQUENCIA FROM NOTAMED2 WHERE A_NOTAMED = :N AND A_KITS = :K AND "
                           "(SUSPENSO IS NULL OR SUSPENSO <> 'S') ORDER BY SEQUENCIA"),
            {{QStringLiteral("N"), n2.field(QStringLiteral("A_NOTAMED")).value()}, {QStringLiteral("K"), kit}},
            n2.transaction());
        if (!existente.isNull()) {
            const QString descricao = n2.field(QStringLiteral("MEDICAMENT")).asString();
            // With the parameter on "S", the repeated kit is posted as a line of its own.
            if (ParametroAparado("DuplicarKitPrescricao") == QLatin1String("S")) {
                ui::Dialogs::message(ui::Warning, QStringLiteral("Item de Mat/Med ") + descricao + QStringLiteral(" já está na conta?"),
                                     {ui::Button::Yes, ui::Button::No});
            } else {
                const bool lanca = ui::Dialogs::message(ui::Warning,
                                                        QStringLiteral("Item de Mat/Med ") + descricao +
                                                            QStringLiteral(" já está na conta? (Parametro:DuplicarKitPrescricao)"
                                                                           "\rDeseja lançar novamente?"),
                                                        {ui::Button::Yes, ui::Button::No}) == ui::Button::Yes;
                // The quantity must be read before cancel, which discards the new row.
                const int quantidade = n2.field(QStringLiteral("QUANTIDADE")).asInteger();
                n2.cancel();
                d_->DBGrid2->setFocus();
                // The locate is tried only after a yes. If the earlier line is not in the dataset,
                // nothing is added.
                if (lanca && n2.locate(QStringLiteral("SEQUENCIA"), existente)) {
                    // The quantity joins the line already there; that line is posted in its place.
                    n2.edit();
                    n2.field(QStringLiteral("QUANTIDADE"))
                        .setValue(n2.field(QStringLiteral("QUANTIDADE")).asInteger() + quantidade);
                    // Goes through this same method again, but in edit state, so the duplicate
                    // check does not repeat. A line of 2 joined by a new one of 1 is posted as 3.
                    n2.post();
                }
                // The new row is already cancelled, so the outer post has to stop whatever the
                // answer was.
                throw db::Abort();
            }
        }
    }
    // Only the first seven characters must match the kit's name. For "Dipirona 500mg" that is
    // "Dipiron", so "Dipirona 1g" passes and "Cetoprofeno" does not.
    if (ParametroAparado("InstTravaNomeMedicacao") == QLatin1String("S") && kit > 0) {
        const QVariantMap dados = d::kitDaLinha(dados_, kit);
        if (!dados.isEmpty() && dados.value(QStringLiteral("NOME")).toString().left(7) !=
                                    n2.field(QStringLiteral("MEDICAMENT")).asString().left(7)) {
            // Cancelling first throws away the changed row; the refusal then ends the post.
            n2.cancel();
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Não pode mudar o nome da Medicacação\rcaso necessite adicionar "
                                                          "algo, coloque\rno campo observação."));
        }
    }
}

void TCad_NotaMed::NotaMed2AfterPost()
{
    db::DataSet& n2 = *NotaMed2;
    // Kept aside because the dataset is closed and reopened before the line is looked up again.
    const QVariant chave = n2.field(QStringLiteral("SEQUENCIA")).value();
    // Only the code "0" means a non-standard drug. An empty code is not "0" and takes the branch
    // with the two checks.
    const bool naoPadrao = n2.field(QStringLiteral("A_KITS")).asString().trimmed() == QLatin1String("0");
    if (naoPadrao && KitValidado) {
        const bool preenche =
            ui::Dialogs::ask(QStringLiteral("Você gostaria de preencher o formulário de medicamento não padronizado?"));
        // Cleared whatever the answer, so posting the line again does not repeat the question
        // until a kit code is validated anew.
        KitValidado = false;
        // The form is opened through a registered hook; without one, a yes has no further effect.
        if (preenche && AbreProdNPadrao())
            AbreProdNPadrao()(*this, n2.field(QStringLiteral("MEDICAMENT")).asString(),
                              n2.field(QStringLiteral("POSOLOGIA")).asString());
    } else if (!naoPadrao) {
        VerificaAutorizacaoCCIH();
        VerificaRelatorioAntibiotico();
    }
    // Commit comes before the reopening. The reopening runs NotaMed2BeforeOpen, so the day counts
    // include the line just posted.
    n2.transaction()->commitWork();
    n2.close();
    n2.open();
    // Reopening loses the position; this returns to the posted line.
    n2.locate(QStringLiteral("SEQUENCIA"), chave);
}

void TCad_NotaMed::NotaMed2BeforeOpen()
{
    // One read per load: the days of each kit in the attendance, and the patient's allergies.
    d_->diasDoKit_.clear();
    // The cached alerts were worked out from the old allergies, so they are dropped whenever the
    // allergies are read again.
    d_->alertaDoKit_.clear();
    const int cps = atendimentoDoCabecalho();
    db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    // Counts different days over all the prescriptions of the attendance, not lines: a kit
    // prescribed twice on the 1st and once on the 2nd gives 2.
    q.setSql(QStringLiteral("SELECT N2.A_KITS, COUNT(DISTINCT CAST(N.DATAHORA AS DATE)) FROM NOTAMED2 N2 INNER JOIN "
                            "NOTAMED N ON (N.A_NOTAMED = N2.A_NOTAMED) WHERE N.CODIGOCPS = :C AND N2.A_KITS IS NOT NULL "
                            "GROUP BY N2.A_KITS"));
    q.param(QStringLiteral("C")).setValue(cps);
    q.execute();
    while (q.next())
        d_->diasDoKit_.insert(q.value(0).toInt(), q.value(1).toInt());
    db::DataSet& pac = *dados_.Paciente;
    const int paciente = pac.active() && !pac.isEmpty() ? pac.field(QStringLiteral("CODIGOPAC")).asInteger() : 0;
    d_->alergias_ = AlergiasDoPaciente(dados_, paciente);
    d_->pacienteAlergias_ = paciente;
}

void TCad_NotaMed::NotaMed2CalcFields(db::DataSet& ds)
{
    const db::Field& kit = ds.field(QStringLiteral("A_KITS"));
    // Without a kit code, DIA and ESTADO stay empty.
    if (kit.isNull())
        return;
    const int k = kit.asInteger();
    // A kit missing from the counts, such as one just typed and not yet reloaded, shows 0.
    ds.field(QStringLiteral("DIA")).setValue(d_->diasDoKit_.value(k));
    auto alerta = d_->alertaDoKit_.constFind(k);
    // The alert is computed once per kit and then taken from the cache, because this method runs
    // for row after row.
    if (alerta == d_->alertaDoKit_.constEnd())
        alerta = d_->alertaDoKit_.insert(k, AlertaKit(dados_, k, d_->alergias_));
    ds.field(QStringLiteral("ESTADO")).setValue(*alerta);
}

void TCad_NotaMed::BuscaKit()
{
    namespace d = WS_UNIDADE;
    int kit = 0;
    // A registered hook replaces the ordinary lookup entirely.
    if (ConsultaKitsNotaMed()) {
        kit = ConsultaKitsNotaMed()(*this);
    } else {
        TConsulta* consulta = CriaConsulta();
        consulta->Label3->setText(QStringLiteral("Kits"));
        if (consulta->ShowKits() != 1)
            return;
        kit = consulta->Pacote();
    }
    // Covers both ways: zero or less means that nothing was chosen.
    if (kit <= 0)
        return;
    db::DataSet& n2 = *NotaMed2;
    if (!n2.active())
        return;
    // The current row is replaced by the choice and an empty grid gets a new row. A line already
    // in insert or edit is used as it is.
    if (n2.state() == db::State::Browse && !n2.isEmpty())
        n2.edit();
    else if (n2.state() == db::State::Browse)
        n2.append();
    // Setting the code makes the field events fill MEDICAMENT, so the prefix can only be removed
    // afterwards.
    n2.field(QStringLiteral("A_KITS")).setValue(kit);
    db::Field& descricao = n2.field(QStringLiteral("MEDICAMENT"));
    descricao.setValue(d::SemPrefixoKit(descricao.asString()));
}

// Puts the current row in edit if needed and tells whether it can be written. An empty dataset
// gives false and no row is appended, so the buttons cannot create lines.
bool TCad_NotaMed::LinhaEmEdicao()
{
    db::DataSet& n2 = *NotaMed2;
    if (!n2.active())
        return false;
    if (n2.state() == db::State::Browse && !n2.isEmpty())
        n2.edit();
    return n2.state() == db::State::Edit || n2.state() == db::State::Insert;
}

void TCad_NotaMed::ViaClick(QPushButton* botao)
{
    db::DataSet& n2 = *NotaMed2;
    if (!LinhaEmEdicao())
        return;
    n2.field(QStringLiteral("VIA")).setValue(botao->text());
    // A line in edit is posted at once, while a new one waits, as its other fields may still be
    // missing.
    if (n2.state() == db::State::Edit)
        n2.post();
    d_->DBGrid2->setFocus();
}

void TCad_NotaMed::PosologiaClick(QPushButton* botao)
{
    db::DataSet& n2 = *NotaMed2;
    if (!LinhaEmEdicao())
        return;
    n2.field(QStringLiteral("POSOLOGIA")).setValue(botao->text());
    // This caption posts immediately, even a new line; the others leave the line pending and
    // return to the grid.
    if (botao->text() == QLatin1String("4/4 h")) {
        n2.post();
        return;
    }
    d_->DBGrid2->setFocus();
}

void TCad_NotaMed::DiluenteClick()
{
    if (!NotaMed2->active() || NotaMed2->isEmpty())
        return;
    // Created on first use and kept, so every opening has to load the kit of the current line
    // before the dialog is shown.
    if (!d_->ListaDiluentes)
        d_->ListaDiluentes = new TListaDiluentes(*this);
    d_->ListaDiluentes->MostraDoKit(NotaMed2->field(QStringLiteral("A_KITS")).asInteger());
    ui::Modal::exec(*d_->ListaDiluentes);
}

void TCad_NotaMed::LimpaCampos(const QStringList& campos)
{
    // LinhaEmEdicao comes last because it changes the state of the dataset; the checks before it
    // keep an empty dataset untouched. The cleared line stays pending.
    if (NotaMed2->active() && !NotaMed2->isEmpty() && LinhaEmEdicao())
        for (const QString& c : campos)
            NotaMed2->field(c).clear();
}

void TCad_NotaMed::SeNecessario(const QString& valor)
{
    // Writes the value without posting; the line stays in edit until something else posts or
    // cancels it.
    if (NotaMed2->active() && !NotaMed2->isEmpty() && LinhaEmEdicao())
        NotaMed2->field(QStringLiteral("SENECESSARIO")).setValue(valor);
}

void TCad_NotaMed::IncluirMedicacaoClick()
{
    // Items are added through this dialog only to a prescription that exists and has no pending
    // changes; otherwise the click is ignored.
    if (NotaMed->state() != db::State::Browse || NotaMed->isEmpty())
        return;
    if (!d_->InsMedPrescricao)
        d_->InsMedPrescricao = new TInsMedPrescricao(*this);
    ui::Modal::exec(*d_->InsMedPrescricao);
}

void TCad_NotaMed::SubstanciaAlergia()
{
    EscolheSubstanciaAlergia(*Alergias, this);
}

void TCad_NotaMed::ColunaMedicacaoMudou(int atual, int anterior)
{
    // An index outside the columns, such as -1 when there was no current cell, gives an empty name
    // and matches none of the tests below.
    const auto campoDa = [this](int coluna) {
        const auto& colunas = d_->DBGrid2->columns();
        return coluna >= 0 && coluna < int(colunas.size()) ? colunas[size_t(coluna)]->fieldName : QString();
    };
    const QString entrou = campoDa(atual), saiu = campoDa(anterior);
    if (saiu == QLatin1String("POSOLOGIA"))
        d_->GroupBox9->hide();
    // Leaving comes before entering, so when the new column is POSOLOGIA the block further down
    // still has the last word and hides the routes.
    if (saiu == QLatin1String("VIA")) {
        MostraViasDoKit();
        d_->GroupBox8->show();
    }
    if (entrou == QLatin1String("VIA") || entrou == QLatin1String("MEDICAMENT")) {
        // A line of a standard kit keeps its kit where the installation locks the grid.
        const bool travada = TravarGridPrescricao.trimmed() == QLatin1String("S") && NotaMed2->active() &&
                             !NotaMed2->isEmpty() &&
                             NotaMed2->field(QStringLiteral("A_KITS")).asString().trimmed() != QLatin1String("0");
        // readOnly belongs to the column and not to the row, so it is set anew each time VIA or
        // MEDICAMENT is entered. An A_KITS text other than "0", blank included, counts as locked
        // when the parameter is on.
        for (const auto& c : d_->DBGrid2->columns())
            if (c->fieldName == QLatin1String("A_KITS"))
                c->readOnly = travada;
        if (travada) {
            d_->ActLimparDescricao->setEnabled(false);
            d_->ActLimparVia->setEnabled(false);
        }
        MostraViasDoKit();
        d_->GroupBox8->show();
        d_->GroupBox9->hide();
        // On a locked line the focus stays in the grid; entering MEDICAMENT does not move it
        // either.
        if (!travada && entrou == QLatin1String("VIA"))
            d_->GroupBox8->setFocus();
    }
    if (entrou == QLatin1String("POSOLOGIA")) {
        d_->GroupBox8->hide();
        d_->GroupBox9->show();
        // An empty posology puts the focus on "Diário", found by its caption, so the keyboard can
        // confirm it directly.
        if (NotaMed2->active() && NotaMed2->field(QStringLiteral("POSOLOGIA")).asString().trimmed().isEmpty())
            for (QPushButton* b : std::as_const(d_->BotoesPosologia))
                if (b->text() == QString::fromUtf8("Diário"))
                    b->setFocus();
    }
}

void TCad_NotaMed::SaiDaGradeMedicacao()
{
    // A line left without a description, and not waiting for its posology, is dropped.
    db::DataSet& n2 = *NotaMed2;
    // A visible posology group means that the focus may just have gone to one of its buttons;
    // cancelling then would discard the line before PosologiaClick writes to it. For an existing
    // line, cancel restores the stored values and does not delete it.
    if ((n2.state() == db::State::Insert || n2.state() == db::State::Edit) &&
        n2.field(QStringLiteral("MEDICAMENT")).asString().trimmed().isEmpty() && !d_->GroupBox9->isVisible())
        n2.cancel();
}
