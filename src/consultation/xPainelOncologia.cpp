/*
 * Records oncology consultations and lists a patient's prescriptions with their drug items, on
 * three pages. CPSONCO holds the consultation edited on the first two pages; prescquimio feeds the
 * list and is the master of CPSOncoItens. The constructor builds the datasets first, then the
 * widgets bound to them. After that, page changes rewrite and reopen the queries, and a double
 * click in the list pins CPSONCO to the chosen row. Dataset events stamp the user and time,
 * refresh the number label and end in AtualizaBotoes, which derives the buttons from CPSONCO's
 * state.
 */
#include "consultation/xPainelOncologia.h"

#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Suggestions for the DROGA column of the items grid. The literals hold accented letters, so they
// must stay UTF-8 for Drogas() to decode them; the column is declared 400 characters wide.
const char* const kDrogasOnco[] = {
    "ÁCIDO FOLÍNICO (LEUCOVORIN)", "ALENTUZUMABE", "ALFAPEGINTERFERONA 2", "ALIZAPRIDA", "ALOPURINOL", "AMIFOSTINA",
    "ANASTROZOL", "APREPITANTO", "ASPARAGINASE", "ATRA (ÁCIDO ALL-TRANSRETINOICO)", "AZACITIDINA",
    "BACILLUS CALMETTE-GUÉRIN (BCG)", "BENDAMUSTINA", "BEVACIZUMABE", "BICALUTAMIDA", "BLEOMICINA", "BORTEZOMIBE",
    "BUSSERRELINA", "BUSSULFANO", "CABAZITAXEL", "CAPECITABINA", "CARBOPLATINA", "CARMUSTINA", "CETUXIMABE",
    "CICLOFOSFAMIDA", "CICLOSPORINA", "CIPROTERONA", "CISPLATINA", "CITARABINA", "CLADRIBINA", "CLODRONATO DISSÓDICO",
    "CLORAMBUCILA", "CLORPROMAZINA", "DACARBAZINA", "DACTINOMICINA", "DASATINIBE", "DAUNORRUBICINA",
    "DAUNORRUBICINA LIPOSSOMAL", "DECITABINA", "DEGARELIX", "DEXAMETASONA", "DEXRAZOXANE", "DIETILESTILBESTROL",
    "DIFENIDRAMINA", "DIMENIDRINATO", "DOCETAXEL", "DOLASETRONA", "DOXORRUBICINA", "DOXORRUBICINA LIPOSSOMAL PEGUILADA",
    "DROPERIDOL", "EPIRRUBICINA", "ERITROPOIETINA", "ERLOTINIBE", "ESTRAMUSTINA", "ESTREPTOZOCINA", "ETOPOSÍDEO",
    "EVEROLIMO", "EXEMESTANO", "FILGRASTIM", "FLUDARABINA", "FLUOROURACIL", "FLUTAMIDA", "FORMESTANO", "FOTEMUSTINA",
    "FULVESTRANTO", "GEFITINIBE", "GENCITABINA", "GOSSERRELINA", "GRANISETRONA", "HALOPERIDOL", "HIDROXIUREIA",
    "IBRITUMOMABE TIUXETANA", "IDARRUBICINA", "IFOSFAMIDA", "IMATINIBE", "INTERFERON-ALFA", "INTERLEUCINA-2",
    "IRINOTECANO", "IXABEPILONA", "LAPATINIBE", "LENALIDOMIDA", "LETROZOL", "LEUPROLIDA", "LOMUSTINA", "MECLORETAMINA",
    "MEGESTROL", "MELFALANA", "MERCAPTOPURINA", "MESNA", "METOCLOPRAMIDA", "METOTREXATO", "MITOMICINA C", "MITOTANO",
    "MITOXANTRONA", "MOLGRAMOSTIM (GM-CSF)", "NAB-PACLITAXEL", "NILOTINIBE", "NILUTAMIDA", "NIMOTUZUMABE", "OCTREOTIDA",
    "OFATUMUMABE", "ONDANSETRONA", "OPRELVECINA", "OXALIPLATINA", "PACLITAXEL", "PALIFERMINA", "PALONOSETRONA",
    "PAMIDRONATO DISSÓDICO", "PANITUMUMABE", "PAZOPANIBE", "PEGFILGRASTIM", "PEMETREXEDE", "PENTOSTATINA", "PLERIXAFOR",
    "PRALATREXATE", "PREDNISONA", "PROCARBAZINA", "RALTITREXEDE", "RITUXIMABE", "ROMIDEPSIN", "SORAFENIBE", "SUNITINIBE",
    "TALIDOMIDA", "TAMOXIFENO", "TEGAFUR E URACILA", "TEMOZOLOMIDA", "TENIPOSÍDEO", "TENSIROLIMO", "TIMOSINA ALFA 1",
    "TIOGUANINA", "TIOSSULFATO DE SÓDIO", "TIOTEPA", "TOPOTECANO", "TRABECTEDINA", "TRASTUZUMABE", "TROPISETRONA",
    "VIMBLASTINA", "VINCRISTINA", "VINFLUNINA", "VINORELBINA", "VORINOSTAT", "ZOLEDRONATO"};

// True for a changed row as well as for a new one; both accept field values.
bool editandoOnco(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// A choice stored by its first letter, only while the row is being edited.
void primeiraLetraOnco(db::Field& f)
{
    // Trims first, then keeps one character: "Q - QUIMITERAPIA" becomes "Q" and an empty text
    // stays empty. Outside Edit and Insert the text is dropped silently. Since the rest of the
    // choice is lost, the choices offered for one field must differ in their first letter.
    f.onSetText = [](db::Field& campo, const QString& texto) {
        if (editandoOnco(campo.dataSet()))
            campo.setValue(texto.trimmed().left(1));
    };
}

}  // namespace WS_UNIDADE
}  // namespace

// Decodes the static list into a new QStringList on each call; the caller owns the result.
QStringList TPainelOncologia::Drogas()
{
    QStringList r;
    for (const char* d : WS_UNIDADE::kDrogasOnco)
        r << QString::fromUtf8(d);
    return r;
}

QStringList TPainelOncologia::TiposDroga()
{
    // Only the letter before the dash reaches the TIPODROGA column, through primeiraLetraOnco, so
    // the wording after it may change freely but the letter may not.
    return {QStringLiteral("Q - QUIMITERAPIA"), QStringLiteral("P - PRÉ-MEDICACAO")};
}

// The order matters: criaTela binds its widgets to the data sources made in criaDataSets, and
// AtualizaBotoes needs both. CPSONCO is not opened here, so the panel starts with the dataset
// closed; a page change or IncluirQClick opens it.
TPainelOncologia::TPainelOncologia(TDados& dados, db::DataSource* atendimento, QWidget* parent)
    : QWidget(parent), dados_(dados), atendimento_(atendimento)
{
    setObjectName(QStringLiteral("PainelOncologia"));
    criaDataSets();
    criaTela();
    AtualizaBotoes();
}

// Reads the patient from the attendance's current row on each call, so it follows the host's
// navigation. Returns 0 when there is no source or dataset, or when the dataset is closed or
// empty.
int TPainelOncologia::pacienteAtual() const
{
    db::DataSet* cps1 = atendimento_ ? atendimento_->dataSet() : nullptr;
    return cps1 && cps1->active() && !cps1->isEmpty() ? cps1->field(QStringLiteral("CODIGOPAC")).asInteger() : 0;
}

// Builds two chains: CPSONCO follows the attendance given by the host, while CPSOncoItens follows
// the selected row of prescquimio, not CPSONCO. The event handlers run later, so they may refer to
// widgets that do not exist yet at this point.
void TPainelOncologia::criaDataSets()
{
    namespace d = WS_UNIDADE;
    const TDados::Conexoes& c = dados_.conexoes();
    CPSONCO = new db::DataSet(c.Fatura, c.TransFatura, this);
    CPSONCO->setObjectName(QStringLiteral("CPSONCO"));
    CPSONCO->sql().setLines({"Select * from cpsOnco", "WHERE CODIGOCPS = :CODIGOCPS", "", ""});
    CPSONCO->setUpdateTable(QStringLiteral("CPSONCO"), QStringLiteral("INDICE"));
    // The key is drawn at post: two workstations never share one.
    CPSONCO->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSONCO"));
    // No code here sets CODIGOCPS by hand; the parameter has the name of the attendance's field
    // and relies on this link. DBGrid15DblClick removes the link when it searches by INDICE
    // instead.
    CPSONCO->setMasterSource(atendimento_);
    dados_.RegistraChave(*CPSONCO, QStringLiteral("INDICE"));
    xCPSOnco = new db::DataSource(CPSONCO, this);
    xCPSOnco->setObjectName(QStringLiteral("xCPSOnco"));
    using enum db::FieldType;
    // The lengths set limits that other code keeps: VERSAO1 and VERSAO2 take 20 characters, which
    // is where the stamps cut the version, and CHECAEXAME and FINALIDADE take a single letter.
    dados::declaraCampos(*CPSONCO, {
        {"INDICE", Integer},         {"CODIGOCPS", Integer},      {"CODIGOPAC", Integer},      {"PRIMEIRA", String, 1},
        {"QUEIXAP", Memo},           {"HMA", Memo},               {"EXAMEFISICO", Memo},       {"DIAGNOSTICO", Memo},
        {"CONDUTA", Memo},           {"SC", Float},               {"TA", String, 6},           {"PESO", Float},
        {"ALTURA", Float},           {"TEMPERATURA", Float},      {"CARCINOGENOS", String, 100},
        {"MEDICACOES", String, 100}, {"HISTORIAPATOLOGICA", String, 300}, {"HISTORIAVIDA", String, 300},
        {"HISTORIASOCIAL", String, 300}, {"HISTORIAFAMILIAR", String, 300}, {"AP_CARDIOVASC", String, 300},
        {"AP_RESP", String, 300},    {"ABDOMEN", String, 300},    {"LINFONODO", String, 300},
        {"CAB_PESCOCO", String, 300}, {"EXTREMIDADES", String, 300}, {"CHECAEXAME", String, 1},
        {"FINALIDADE", String, 1},   {"DATAQUIMIOTERAPIA", DateTime}, {"PROTOCOLO", Integer},
        {"USER1", Integer},          {"DATA1", DateTime},         {"IP1", String, 16},         {"VERSAO1", String, 20},
        {"USER2", Integer},          {"DATA2", DateTime},         {"IP2", String, 16},         {"VERSAO2", String, 20},
    });
    // The combo boxes offer whole words for these one-character columns; this turns "S-Sim" into
    // "S" and "Paliativo" into "P" before the value is stored.
    d::primeiraLetraOnco(CPSONCO->field(QStringLiteral("CHECAEXAME")));
    d::primeiraLetraOnco(CPSONCO->field(QStringLiteral("FINALIDADE")));
    // Fills a new row before the user types: the stamp, the keys of the attendance and patient,
    // the type and the label texts. Without an open, non-empty attendance the two keys stay unset,
    // and a row without CODIGOPAC would not appear in prescquimio, which filters on it.
    CPSONCO->afterInsert = [this](db::DataSet& ds) {
        carimbaInclusao(ds);
        db::DataSet* cps1 = atendimento_ ? atendimento_->dataSet() : nullptr;
        if (cps1 && cps1->active() && !cps1->isEmpty()) {
            ds.field(QStringLiteral("CODIGOCPS")).setValue(cps1->field(QStringLiteral("CODIGOCPS")).value());
            ds.field(QStringLiteral("CODIGOPAC")).setValue(cps1->field(QStringLiteral("CODIGOPAC")).value());
        }
        ds.field(QStringLiteral("SC")).setValue(0);
        // A row started on the first page is a first consultation.
        const QString tipo = PageControl9 && PageControl9->currentWidget() == TabSheet16 ? QStringLiteral("P") : tipoConsulta;
        // The page shown wins over tipoConsulta: a row inserted on TabSheet16 is stored as "P"
        // even after IncluirQClick has set "S". On the other pages tipoConsulta decides. The test
        // of PageControl9 is needed because this handler is installed before the page control is
        // created.
        ds.field(QStringLiteral("PRIMEIRA")).setValue(tipo);
        // Pairs of field and starting text. The texts are stored as real content, for the user to
        // continue after the label. They are read with fromLatin1, so they must stay plain ASCII;
        // an accented letter in a UTF-8 literal would come out garbled.
        const std::pair<const char*, const char*> subsequente[] = {
            {"AP_CARDIOVASC", "APAR. C.VASC:"}, {"ABDOMEN", "ABDOMEN:"}, {"AP_RESP", "AP_RESP:"},
            {"EXTREMIDADES", "EXTREMIDADES:"}, {"CAB_PESCOCO", "CAB_PESCOCO:"}, {"LINFONODO", "LINFONODO:"}};
        const std::pair<const char*, const char*> primeira[] = {{"HISTORIAPATOLOGICA", "H. PATOLOGICA:"},
                                                                {"HISTORIAVIDA", "H.VIDA:"},
                                                                {"HISTORIASOCIAL", "H.SOCIAL:"},
                                                                {"HISTORIAFAMILIAR", "H.FAMILIAR"}};
        // The type picks one set of labels: "S" fills the six examination fields, "P" the four
        // history fields. Any other type leaves them all as they are.
        if (tipo == QLatin1String("S"))
            for (const auto& [nomeCampo, valorCampo] : subsequente)
                ds.field(QString::fromLatin1(nomeCampo)).setValue(QString::fromLatin1(valorCampo));
        if (tipo == QLatin1String("P"))
            for (const auto& [nomeCampo, valorCampo] : primeira)
                ds.field(QString::fromLatin1(nomeCampo)).setValue(QString::fromLatin1(valorCampo));
    };
    // The change stamp is written as soon as editing starts, so DATA2 holds the moment the edit
    // began rather than the moment of saving.
    CPSONCO->afterEdit = [this](db::DataSet& ds) { carimbaAlteracao(ds); };
    // Saving and deleting end in the same method, since both can change the number shown and the
    // buttons allowed.
    CPSONCO->afterPost = [this](db::DataSet& ds) { depoisDeGravar(ds); };
    CPSONCO->afterDelete = [this](db::DataSet& ds) { depoisDeGravar(ds); };

    // One row per prescription, highest INDICE first. The inner join to PACIENTE goes through
    // CPS1.CODIGOPAC, so a CPSONCO row with no matching attendance is left out; a missing doctor
    // only leaves MEDICORESP null.
    prescquimio = new db::DataSet(c.Fatura, c.TransFatura, this);
    prescquimio->setObjectName(QStringLiteral("prescquimio"));
    prescquimio->sql().setLines({"SELECT CPSONCO.INDICE, CPSONCO.DATA1, PACIENTE.A_NOME AS NOMEPACIENTE, "
                                 "MEDICOS.A_NOME AS MEDICORESP, CPSONCO.PRIMEIRA, CPSONCO.CODIGOCPS FROM CPSONCO",
                                 "LEFT JOIN CPS1 ON (CPS1.CODIGOCPS = CPSONCO.CODIGOCPS)",
                                 "INNER JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC)",
                                 "LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS1.MEDRESP)",
                                 "WHERE CPSONCO.CODIGOPAC = :codigopac", "ORDER BY CPSONCO.INDICE DESC"});
    xprescquimio = new db::DataSource(prescquimio, this);
    {
        using enum db::FieldType;
        dados::declaraCampos(*prescquimio, {{"INDICE", Integer}, {"DATA1", DateTime}, {"CODIGOCPS", Integer}});
        prescquimio->field(QStringLiteral("DATA1")).displayFormat = QStringLiteral("dd/mm/yyyy");
    }

    // The master is the list's data source, so the items shown belong to the row selected in
    // DBGrid15, whatever consultation CPSONCO holds at the time.
    CPSOncoItens = new db::DataSet(c.Fatura, c.TransFatura, this);
    CPSOncoItens->setObjectName(QStringLiteral("CPSOncoItens"));
    CPSOncoItens->sql().setLines({"Select * from CPSONCOITENS", "WHERE cpsonco = :indice"});
    CPSOncoItens->setUpdateTable(QStringLiteral("CPSONCOITENS"), QStringLiteral("INDICE"));
    CPSOncoItens->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSONCOITENS"));
    CPSOncoItens->setMasterSource(xprescquimio);
    dados_.RegistraChave(*CPSOncoItens, QStringLiteral("INDICE"));
    xCpsOncoItens = new db::DataSource(CPSOncoItens, this);
    xCpsOncoItens->autoEdit = false;
    dados::declaraCampos(*CPSOncoItens, {
        {"INDICE", Integer},       {"CPSONCO", Integer},         {"DROGA", String, 400},   {"TIPODROGA", String, 1},
        {"DOSEPROTOCOLO", Float},  {"MEDIDA", String, 5},        {"TIPOINFUSAO", String, 20}, {"CICLO", String, 50},
        {"VIA", String, 20},       {"OBSERVACAO", String, 1000}, {"USER1", Integer},       {"DATA1", DateTime},
        {"IP1", String, 16},       {"VERSAO1", String, 20},      {"USER2", Integer},      {"DATA2", DateTime},
        {"IP2", String, 16},       {"VERSAO2", String, 20},
    });
    d::primeiraLetraOnco(CPSOncoItens->field(QStringLiteral("TIPODROGA")));
    // A new item is tied to its prescription by copying the INDICE of the list's current row into
    // the CPSONCO column. With the list closed or empty the column is left unset.
    CPSOncoItens->afterInsert = [this](db::DataSet& ds) {
        carimbaInclusao(ds);
        if (prescquimio->active() && !prescquimio->isEmpty())
            ds.field(QStringLiteral("CPSONCO")).setValue(prescquimio->field(QStringLiteral("INDICE")).value());
    };
    CPSOncoItens->afterEdit = [this](db::DataSet& ds) { carimbaAlteracao(ds); };
    CPSOncoItens->afterPost = [this](db::DataSet& ds) { depoisDeGravar(ds); };
    CPSOncoItens->afterDelete = [this](db::DataSet& ds) { depoisDeGravar(ds); };

    // The buttons depend on the dataset state, so each state change recomputes them. The call goes
    // through ui::guarded, as this runs from inside a dataset notification.
    xCPSOnco->onStateChange = [this](db::DataSource&) { ui::guarded([&] { AtualizaBotoes(); }); };
    // A notification that carries a field concerns one value and is skipped, which avoids
    // recomputing the buttons as fields are edited; one without a field may mean another row or an
    // empty set, which affects Alterar and Excluir.
    xCPSOnco->onDataChange = [this](db::DataSource&, db::Field* f) {
        if (!f)
            ui::guarded([&] { AtualizaBotoes(); });
    };
    xCpsOncoItens->onStateChange = [this](db::DataSource&) { ui::guarded([&] { AtualizaBotoes(); }); };
}

// Shared by CPSONCO and CPSOncoItens, so a dataset passed here must have USER1, DATA1, IP1 and
// VERSAO1. The time is that of this workstation's clock. The version is cut to the 20 characters
// declared for the column.
void TPainelOncologia::carimbaInclusao(db::DataSet& ds)
{
    ds.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
    ds.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
    ds.field(QStringLiteral("IP1")).setValue(IPLocal);
    ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma.left(20));
}

// Writes the second set of columns and leaves the insertion stamp alone, so the row keeps who
// created it and who changed it last.
void TPainelOncologia::carimbaAlteracao(db::DataSet& ds)
{
    ds.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
    ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    ds.field(QStringLiteral("IP2")).setValue(IPLocal);
    ds.field(QStringLiteral("VERSAO2")).setValue(VersaoPrograma.left(20));
}

// Runs after a post or delete on either dataset. The shared PacienteAfterPost gets the dataset
// that changed, but the label is read from CPSONCO even when an item was saved; it goes blank when
// the last consultation is deleted.
void TPainelOncologia::depoisDeGravar(db::DataSet& ds)
{
    dados_.PacienteAfterPost(ds);
    NumeroPrescricao->setText(CPSONCO->active() && !CPSONCO->isEmpty() ? CPSONCO->field(QStringLiteral("INDICE")).asString()
                                                                        : QString());
    AtualizaBotoes();
}

void TPainelOncologia::criaTela()
{
    auto* raiz = new QVBoxLayout(this);
    PageControl9 = new QTabWidget(this);
    PageControl9->setObjectName(QStringLiteral("PageControl9"));
    PageControl9->setTabPosition(QTabWidget::West);
    raiz->addWidget(PageControl9);
    // Adds a caption and a memo bound to one CPSONCO field. The object name joins field and page,
    // such as "QUEIXAP" + "TabSheet17" = "QUEIXAPTabSheet17", since the same field appears on two
    // pages. The page must therefore have its own name before this is called, and IncluirQClick
    // depends on the exact result.
    const auto memo = [this](QWidget* pai, QLayout* l, const QString& legenda, const char* campo) {
        l->addWidget(new QLabel(legenda, pai));
        auto* m = new ui::DBMemo(xCPSOnco, QString::fromLatin1(campo), pai);
        m->setObjectName(QString::fromLatin1(campo) + pai->objectName());
        l->addWidget(m);
        return m;
    };
    // Same naming rule as memo. The edit is returned so that the caller can adjust it, as is done
    // to lock PROTOCOLO.
    const auto edicao = [this](QWidget* pai, QFormLayout* f, const QString& legenda, const char* campo) {
        auto* e = new ui::DBEdit(xCPSOnco, QString::fromLatin1(campo), pai);
        e->setObjectName(QString::fromLatin1(campo) + pai->objectName());
        f->addRow(legenda, e);
        return e;
    };
    const auto botao = [](QWidget* pai, QLayout* l, const char* nome, const QString& legenda) {
        auto* b = new QPushButton(legenda, pai);
        b->setObjectName(QString::fromLatin1(nome));
        l->addWidget(b);
        return b;
    };

    // 1ª Consulta
    TabSheet16 = new QWidget(PageControl9);
    TabSheet16->setObjectName(QStringLiteral("TabSheet16"));
    auto* l1 = new QVBoxLayout(TabSheet16);
    memo(TabSheet16, l1, QStringLiteral("Queixa Principal"), "QUEIXAP");
    memo(TabSheet16, l1, QStringLiteral("HMA"), "HMA");
    // Inner tabs keep the first page shorter. Their pages get object names too, because the field
    // names are built from the direct parent: "EXAMEFISICOExame1C".
    auto* interno = new QTabWidget(TabSheet16);
    l1->addWidget(interno);
    auto* exame = new QWidget(interno);
    exame->setObjectName(QStringLiteral("Exame1C"));
    auto* le = new QVBoxLayout(exame);
    memo(exame, le, QStringLiteral("Exame Fisico"), "EXAMEFISICO");
    interno->addTab(exame, QStringLiteral("Exame Fisico"));
    auto* outras = new QWidget(interno);
    outras->setObjectName(QStringLiteral("Outras1C"));
    auto* fo = new QFormLayout(outras);
    // Captions hold accented letters and are decoded as UTF-8 below, while the field names are
    // plain ASCII.
    const std::pair<const char*, const char*> outrasInfo[] = {
        {"SC:", "SC"}, {"TA:", "TA"}, {"Alt:", "ALTURA"}, {"Peso:", "PESO"}, {"Temp:", "TEMPERATURA"},
        {"Carcinogenos:", "CARCINOGENOS"}, {"Alergias:", "MEDICACOES"}, {"H. Patológica:", "HISTORIAPATOLOGICA"},
        {"H. Vida:", "HISTORIAVIDA"}, {"H. Social:", "HISTORIASOCIAL"}, {"H. Familiar:", "HISTORIAFAMILIAR"}};
    for (const auto& [legenda, campo] : outrasInfo)
        edicao(outras, fo, QString::fromUtf8(legenda), campo);
    interno->addTab(outras, QStringLiteral("Outras Informação"));
    memo(TabSheet16, l1, QStringLiteral("Diagnóstico"), "DIAGNOSTICO");
    memo(TabSheet16, l1, QStringLiteral("Conduta"), "CONDUTA");
    auto* b1 = new QHBoxLayout;
    l1->addLayout(b1);
    Confirmar1C = botao(TabSheet16, b1, "Confirmar1C", QStringLiteral("Gravar"));
    NaoConfirmar1C = botao(TabSheet16, b1, "NaoConfirmar1C", QStringLiteral("Cancelar"));
    BotaoFonte1C = botao(TabSheet16, b1, "BotaoFonte1C", QStringLiteral("A"));
    PageControl9->addTab(TabSheet16, QStringLiteral("1ª Consulta"));

    // Consulta Subsequente (reached through the prescription list)
    TabSheet17 = new QWidget(PageControl9);
    TabSheet17->setObjectName(QStringLiteral("TabSheet17"));
    auto* l2 = new QVBoxLayout(TabSheet17);
    auto* numero = new QHBoxLayout;
    numero->addWidget(new QLabel(QStringLiteral("Nº da Prescrição:"), TabSheet17));
    // Shows the INDICE of CPSONCO's current row. It is a plain label with no data binding, so each
    // method that reopens or saves the dataset has to set its text.
    NumeroPrescricao = new QLabel(TabSheet17);
    NumeroPrescricao->setObjectName(QStringLiteral("NumeroPrescricao"));
    numero->addWidget(NumeroPrescricao);
    numero->addStretch();
    l2->addLayout(numero);
    memo(TabSheet17, l2, QStringLiteral("Queixa Principal"), "QUEIXAP");
    memo(TabSheet17, l2, QStringLiteral("HMA"), "HMA");
    memo(TabSheet17, l2, QStringLiteral("Exame Físico"), "EXAMEFISICO");
    auto* f2 = new QFormLayout;
    l2->addLayout(f2);
    // The type is spelled out because a range-for cannot deduce pairs from nested braces. Each
    // edit gets its read-only flag from the comparison, which is true for PROTOCOLO alone.
    for (const auto& [legenda, campo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"SC:", "SC"}, {"TA:", "TA"}, {"Peso:", "PESO"}, {"Temp:", "TEMPERATURA"}, {"Protocolo:", "PROTOCOLO"},
             {"APAR. C.VASC:", "AP_CARDIOVASC"}, {"AP_RESP:", "AP_RESP"}, {"ABDOMEN:", "ABDOMEN"},
             {"LINFONODO:", "LINFONODO"}, {"CAB_PESCOCO:", "CAB_PESCOCO"}, {"EXTREMIDADES:", "EXTREMIDADES"}})
        edicao(TabSheet17, f2, QString::fromUtf8(legenda), campo)->setDataReadOnly(QLatin1String(campo) == QLatin1String("PROTOCOLO"));
    auto* checa = new ui::DBComboBox(xCPSOnco, QStringLiteral("CHECAEXAME"), TabSheet17);
    checa->setObjectName(QStringLiteral("CHECAEXAME"));
    checa->setItems({QStringLiteral("S-Sim"), QStringLiteral("N-Não")});
    f2->addRow(QStringLiteral("Checar Exame:"), checa);
    auto* finalidade = new ui::DBComboBox(xCPSOnco, QStringLiteral("FINALIDADE"), TabSheet17);
    finalidade->setObjectName(QStringLiteral("FINALIDADE"));
    // The first letters N, A, P and C are what gets stored, so a new purpose starting with one of
    // them could not be told apart.
    finalidade->setItems({QStringLiteral("Neo-Adjuvante"), QStringLiteral("Adjuvante"), QStringLiteral("Paliativo"),
                          QStringLiteral("Curativo")});
    f2->addRow(QStringLiteral("Finalidade:"), finalidade);
    f2->addRow(QStringLiteral("Data Quimioterapia:"), new ui::DBDateEdit(xCPSOnco, QStringLiteral("DATAQUIMIOTERAPIA"), TabSheet17));
    memo(TabSheet17, l2, QStringLiteral("Diagnóstico"), "DIAGNOSTICO");
    memo(TabSheet17, l2, QStringLiteral("Conduta"), "CONDUTA");
    auto* b2 = new QHBoxLayout;
    l2->addLayout(b2);
    IncluirQ = botao(TabSheet17, b2, "IncluirQ", QStringLiteral("Incluir"));
    AlterarQ = botao(TabSheet17, b2, "AlterarQ", QStringLiteral("Alterar"));
    ExcluirQ = botao(TabSheet17, b2, "ExcluirQ", QStringLiteral("Excluir"));
    ConfirmarQ = botao(TabSheet17, b2, "ConfirmarQ", QStringLiteral("Gravar"));
    NaoConfirmarQ = botao(TabSheet17, b2, "NaoConfirmarQ", QStringLiteral("Cancelar"));
    BotaoFonteQ = botao(TabSheet17, b2, "BotaoFonteQ", QStringLiteral("A"));
    // FonteQueixa is tested at the click, not here, so the host may set it after construction;
    // until then the buttons do nothing.
    for (QPushButton* b : {BotaoFonte1C, BotaoFonteQ}) {
        b->setToolTip(QStringLiteral("Seleciona a Fonte"));
        ui::connect(b, &QPushButton::clicked, this, [this] {
            if (FonteQueixa)
                FonteQueixa();
        });
    }
    // Only the tab is hidden; the page stays in PageControl9, and DBGrid15DblClick selects it by
    // widget, not by index.
    const int sub = PageControl9->addTab(TabSheet17, QStringLiteral("Consulta Subsequente"));
    PageControl9->setTabVisible(sub, false);

    // Prescrições
    TabSheet18 = new QWidget(PageControl9);
    TabSheet18->setObjectName(QStringLiteral("TabSheet18"));
    auto* l3 = new QVBoxLayout(TabSheet18);
    DBGrid15 = new ui::DBGrid(xprescquimio, TabSheet18);
    DBGrid15->setObjectName(QStringLiteral("DBGrid15"));
    DBGrid15->addColumn(QStringLiteral("INDICE"), QStringLiteral("nº Prescrição"));
    DBGrid15->addColumn(QStringLiteral("DATA1"), QStringLiteral("Data Prescrição"));
    DBGrid15->addColumn(QStringLiteral("NOMEPACIENTE"), QStringLiteral("Nome Paciente"));
    DBGrid15->addColumn(QStringLiteral("MEDICORESP"), QStringLiteral("Médico Resp"));
    DBGrid15->addColumn(QStringLiteral("PRIMEIRA"), QStringLiteral("Tipo"));
    DBGrid15->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("nº Atendimento"));
    DBGrid15->setGridReadOnly(true);
    DBGrid15->onDblClick = [this](ui::DBGrid&) { ui::guarded([&] { DBGrid15DblClick(); }); };
    l3->addWidget(DBGrid15);
    GridProdutos = new ui::DBGrid(xCpsOncoItens, TabSheet18);
    GridProdutos->setObjectName(QStringLiteral("GridProdutos"));
    // The pick lists here offer values for typing into the cell. A new entry must fit its declared
    // column: 5 characters for MEDIDA, 20 for VIA.
    GridProdutos->addColumn(QStringLiteral("DROGA"), QStringLiteral("Droga")).pickList = Drogas();
    GridProdutos->addColumn(QStringLiteral("TIPODROGA"), QStringLiteral("Tipo")).pickList = TiposDroga();
    GridProdutos->addColumn(QStringLiteral("DOSEPROTOCOLO"), QStringLiteral("Dose Protocolo"));
    GridProdutos->addColumn(QStringLiteral("MEDIDA"), QStringLiteral("Medida")).pickList = {QStringLiteral("MG"), QStringLiteral("ML")};
    GridProdutos->addColumn(QStringLiteral("TIPOINFUSAO"), QStringLiteral("Tempo de Infusão (min)"));
    GridProdutos->addColumn(QStringLiteral("CICLO"), QStringLiteral("Dias de Infusão"));
    GridProdutos->addColumn(QStringLiteral("VIA"), QStringLiteral("Via")).pickList = {
        QStringLiteral("Via Oral"), QStringLiteral("Subcutâneo"), QStringLiteral("Venoso"), QStringLiteral("Intravesical"),
        QStringLiteral("Intramuscular")};
    GridProdutos->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"));
    // Odd rows tinted, as the sheet's users read the items across.
    GridProdutos->setCellStyle([](int row, int, ui::CellStyle& s) {
        // With rows counted from 0, the first gives (0 + 1) % 2 = 1 and is tinted, the second
        // gives 0 and keeps the default colours. The text is set to black so it stays readable on
        // the light blue.
        if ((row + 1) % 2 == 1) {
            s.background = QColor(0xD3, 0xE4, 0xF8);
            s.foreground = Qt::black;
        }
    });
    l3->addWidget(GridProdutos);
    PageControl9->addTab(TabSheet18, QStringLiteral("Prescrições"));

    ui::connect(IncluirQ, &QPushButton::clicked, this, &TPainelOncologia::IncluirQClick);
    ui::connect(AlterarQ, &QPushButton::clicked, this, &TPainelOncologia::AlterarQClick);
    ui::connect(ExcluirQ, &QPushButton::clicked, this, &TPainelOncologia::ExcluirQClick);
    for (QPushButton* b : {ConfirmarQ, Confirmar1C})
        ui::connect(b, &QPushButton::clicked, this, &TPainelOncologia::ConfirmarClick);
    for (QPushButton* b : {NaoConfirmarQ, NaoConfirmar1C})
        ui::connect(b, &QPushButton::clicked, this, &TPainelOncologia::NaoConfirmarClick);
    // Connected last on purpose: adding the first tab already emits currentChanged, and
    // PageControl9Change would then run before the label and buttons exist.
    ui::connect(PageControl9, &QTabWidget::currentChanged, this, &TPainelOncologia::PageControl9Change);
}

// The type is set before append because the afterInsert handler reads it while the row is being
// created. A closed dataset is opened first, which is why Incluir stays enabled when nothing is
// open.
void TPainelOncologia::IncluirQClick()
{
    tipoConsulta = QStringLiteral("S");
    if (!CPSONCO->active())
        CPSONCO->open();
    CPSONCO->append();
    // Looks the memo up by the name built in criaTela; if that name changes the lookup gives null
    // and the focus simply stays where it was.
    if (QWidget* w = TabSheet17->findChild<QWidget*>(QStringLiteral("QUEIXAPTabSheet17")))
        w->setFocus();
}

void TPainelOncologia::AlterarQClick()
{
    CPSONCO->edit();
}

void TPainelOncologia::ExcluirQClick()
{
    // Acts on CPSONCO's current row only after a yes; the afterDelete handler then refreshes the
    // label and buttons.
    if (ui::Dialogs::ask(QStringLiteral("Deseja apagar o item selecionado?"), ui::Warning))
        CPSONCO->remove();
}

// Serves the Gravar button of both pages, since both edit the same CPSONCO row.
void TPainelOncologia::ConfirmarClick()
{
    CPSONCO->post();
}

void TPainelOncologia::NaoConfirmarClick()
{
    // With nothing pending there is nothing to ask; keeping what was typed is Enter's answer.
    const db::State s = CPSONCO->state();
    if ((s == db::State::Edit || s == db::State::Insert) &&
        ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja cancelar as mudanças no registro?"), ui::Warning,
                         ui::Button::No))
        CPSONCO->cancel();
}

// Requeries for the page now shown. The prescription page reloads the list and items and leaves
// CPSONCO untouched; the consultation pages rebuild CPSONCO's filter.
void TPainelOncologia::PageControl9Change()
{
    QWidget* pagina = PageControl9->currentWidget();
    if (pagina == TabSheet18) {
        // The list is closed and reopened so that it picks up rows saved since the last visit and
        // the host's current patient; with no patient the parameter is 0.
        prescquimio->close();
        prescquimio->param(QStringLiteral("codigopac")).setValue(pacienteAtual());
        prescquimio->open();
        // Reopened after the list, so that the items are read for the list's new current row.
        CPSOncoItens->close();
        CPSOncoItens->open();
        return;
    }
    // Once a prescription was chosen in the list, the page changes keep showing it.
    CPSONCO->close();
    CPSONCO->sql().setLine(2, pagina == TabSheet16 && !mostrandoEscolhida_ ? QStringLiteral("and Cpsonco.primeira = 'P' ")
                              : pagina == TabSheet17 && !mostrandoEscolhida_ ? QStringLiteral("and Cpsonco.primeira = 'S' ")
                                                                            : QString());
    // The highest INDICE comes first on TabSheet17, so the page and its number label open on the
    // most recent record.
    CPSONCO->sql().setLine(3, pagina == TabSheet17 ? QStringLiteral("ORDER BY INDICE DESC") : QString());
    CPSONCO->open();
    NumeroPrescricao->setText(CPSONCO->isEmpty() ? QString() : CPSONCO->field(QStringLiteral("INDICE")).asString());
    AtualizaBotoes();
}

// Turns CPSONCO from "the attendance's consultations" into "this one row", then shows the page
// that matches its type. An empty list, or a row without a number, is ignored.
void TPainelOncologia::DBGrid15DblClick()
{
    if (!prescquimio->active() || prescquimio->isEmpty() || prescquimio->field(QStringLiteral("INDICE")).isNull())
        return;
    const QVariant indice = prescquimio->field(QStringLiteral("INDICE")).value();
    const QString tipo = prescquimio->field(QStringLiteral("PRIMEIRA")).asString().trimmed();
    CPSONCO->close();
    // The steps go in this order for a reason: the dataset is closed, then released from the
    // attendance, whose key the new text no longer uses. INDICEESCOLHIDO exists only in the new
    // WHERE, so its value is set after the text. PageControl9Change reopens the query without
    // setting it again and relies on this value.
    CPSONCO->setMasterSource(nullptr);
    CPSONCO->sql().setLine(1, QStringLiteral("WHERE INDICE = :INDICEESCOLHIDO"));
    CPSONCO->sql().setLine(2, QString());
    CPSONCO->param(QStringLiteral("INDICEESCOLHIDO")).setValue(indice);
    // Must be set before the page is switched: setCurrentWidget runs PageControl9Change at once,
    // which would otherwise put the type filter back.
    mostrandoEscolhida_ = true;
    // The page change reopens the dataset, but with a type other than "S" or "P" the page does not
    // change, and this open is then the only one.
    CPSONCO->open();
    if (tipo == QLatin1String("S"))
        PageControl9->setCurrentWidget(TabSheet17);
    else if (tipo == QLatin1String("P"))
        PageControl9->setCurrentWidget(TabSheet16);
    NumeroPrescricao->setText(CPSONCO->isEmpty() ? QString() : CPSONCO->field(QStringLiteral("INDICE")).asString());
    AtualizaBotoes();
}

// Recomputes the buttons from CPSONCO's state alone, so it can be called at any time and as often
// as needed.
void TPainelOncologia::AtualizaBotoes()
{
    // The datasets exist before the screen, so a notification could arrive while there are no
    // buttons to update.
    if (!IncluirQ)
        return;
    const db::State estado = CPSONCO->active() ? CPSONCO->state() : db::State::Inactive;
    const bool navegando = estado == db::State::Browse;
    const bool editando = estado == db::State::Edit || estado == db::State::Insert;
    // With rows in Browse, Incluir, Alterar and Excluir are on and Gravar and Cancelar off; in
    // Edit it is the reverse. Closed, only Incluir is on.
    IncluirQ->setEnabled(navegando || estado == db::State::Inactive);
    ExcluirQ->setEnabled(navegando && !CPSONCO->isEmpty());
    // A consultation shown on the page may be changed, whatever the patient's first one.
    if (estado != db::State::Insert)
        AlterarQ->setEnabled(navegando && !CPSONCO->isEmpty());
    for (QPushButton* b : {ConfirmarQ, NaoConfirmarQ, Confirmar1C, NaoConfirmar1C})
        b->setEnabled(editando);
}
