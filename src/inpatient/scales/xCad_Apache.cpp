/*
 * Edits the APACHE records of a prescription in a dialog whose fields come from tables of
 * descriptors: each entry yields a data set field and the control bound to it. The constructor
 * creates the query and its handlers, then builds the screen, so the fields are declared before
 * the query first opens. The caller sets NumeroPrescricao and calls Mostra, which loads the
 * prescription's records and runs the dialog. A search by code swaps the query's filter until the
 * next Abre. Printing gives the blank protocol, not the current record.
 */
#include "inpatient/scales/xCad_Apache.h"
#include "inpatient/scales/xProtocoloEscala.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasNavegacao.h"
#include "core/xRotinasGrade.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "inpatient/scales/prints/xQRApache.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryForm.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// The two yes/no kinds differ in what they store: SimNao writes "SIM" or "NÃO", SN writes "S" or
// "N". Changing a column from one to the other would leave its existing values unrecognised by the
// box.
enum class Tipo { Texto, Data, Lista, SimNao, SN };

// One field of the form. The column name serves as data set field, control name and key in Campos,
// so it has to match the table exactly, whatever its spelling, while the caption can be changed
// freely. The size applies to text fields and is ignored for dates; a Lista entry must have its
// items, since they are split without a null test.
struct CampoApache {
    const char* rotulo;
    const char* coluna;
    Tipo tipo;
    int tamanho;
    const char* itens = nullptr;   // the drop-down's items, "|" between them
};

// The order of the entries is the order on screen, here and in the tables that follow.
const CampoApache admissao[] = {
    {"Motivo Internação (Tabela I):", "MOTIVOINTER", Tipo::Texto, 20},
    {"Secundário à (CID 10):", "CID", Tipo::Texto, 4},
    {"Origem do Paciente", "ORIGEM", Tipo::Lista, 30,
     "EMERGÊNCIA|ENFERMARIA - HP|CENTRO CIRÚRGICO|UPC|UTI - OUTRO HOSPITAL|OUTROS"},
    {"Outros Especificar:", "ESPECIFICA_ORIGEM", Tipo::Texto, 15},
    {"Entrada na UTI em Sedação", "SEDACAOENT", Tipo::SimNao, 3},
};

// Shown as boxes three to a row, so these 18 entries fill six rows; an entry inserted in the
// middle shifts the ones after it.
const CampoApache comorbidades[] = {
    {"HAS", "HAS", Tipo::SN, 1},
    {"Diabetes", "DIABETES", Tipo::SN, 1},
    {"DPOC", "DPOC", Tipo::SN, 1},
    {"AIDS", "AIDS", Tipo::SN, 1},
    {"Neoplasias", "NEOPLASIAS", Tipo::SN, 1},
    {"Insuficiência Cardíaca", "INSUFICIENCIACARD", Tipo::SN, 1},
    {"Quimioterapia", "QUIMIOTERAPIA", Tipo::SN, 1},
    {"IRC", "IRC", Tipo::SN, 1},
    {"Insuficiência Respiratória", "INSUFRESPI", Tipo::SN, 1},
    {"Gravidez", "GRAVIDEZ", Tipo::SN, 1},
    {"Cirrose Hepática", "CIRROSEHEPATICA", Tipo::SN, 1},
    {"Alcoolismo", "ALCCOLISMO", Tipo::SN, 1},
    {"AVC", "AVC", Tipo::SN, 1},
    {"Insuficiência Coronariana", "INSUFCORONARIANA", Tipo::SN, 1},
    {"Tratamento com Esteiróides", "TRATAMESTEROIDES", Tipo::SN, 1},
    {"Terapia Imunossupressora", "TERAPIAIMUNO", Tipo::SN, 1},
    {"Radioterapia", "RADIOTERAPIA", Tipo::SN, 1},
    {"HIV + , sem Aids", "HIVSEMAIDS", Tipo::SN, 1},
};

const CampoApache cronicas[] = {
    {"Sem doenças crônicas", "SEMDOENCCRON", Tipo::SN, 1},
    {"ICC - NYHA IV", "ICCNYHA", Tipo::SN, 1},
    {"Pneumonia Crônica Avançada", "PNEUMONIACRON", Tipo::SN, 1},
    {"IRC em Diálise", "IRCEMDIALISE", Tipo::SN, 1},
    {"Hepatopatia Crônica Avançada", "HEPATOPATIACRON", Tipo::SN, 1},
    {"Imunocomprometidos", "IMUNOCOMPROMETIDOS", Tipo::SN, 1},
};

// The measurements are stored as text, as typed. The APACHE II sum and the estimated mortality are
// also typed in; nothing in this form computes them from the values above.
const CampoApache apache2[] = {
    {"Cirurgia:", "CIRURGIA", Tipo::Lista, 20, "SEM CIRURGIA|URGÊNCIA / EMERGÊNCIA|ELETIVA"},
    {"Área da Cirurgia (Tabela II):", "CIRURGIAAREA", Tipo::Texto, 15},
    {"Temperatura", "TEMPERATURA", Tipo::Texto, 5},
    {"PM [PS+2PD/3]", "PRESSAOMED", Tipo::Texto, 5},
    {"FC", "FC", Tipo::Texto, 5},
    {"FR", "FR", Tipo::Texto, 5},
    {"Glasgow", "GLASGOW", Tipo::Texto, 5},
    {"pH arterial", "PHARTERIAL", Tipo::Texto, 4},
    {"PaCO2", "PACO2", Tipo::Texto, 4},
    {"PaO2", "PAO2", Tipo::Texto, 4},
    {"FiO2", "FIO2", Tipo::Texto, 4},
    {"Sódio", "SODIO", Tipo::Texto, 5},
    {"Potássio", "POTASSIO", Tipo::Texto, 5},
    {"Creatinina", "CREATININA", Tipo::Texto, 5},
    {"Hematócrito", "HEMATOCRITO", Tipo::Texto, 5},
    {"Leucócitos", "LEUCOCITOS", Tipo::Texto, 6},
    {"Soma do APACHE II:", "SOMAAPACHEII", Tipo::Texto, 15},
    {"Mortalidade Estimada", "MORTALIEST", Tipo::Texto, 15},
};

// Two pairs of dates share the same captions, one pair for each ventilation period, and are told
// apart by column alone.
const CampoApache permanencia[] = {
    {"Infecção nosocomial", "INFNOSOCOMIAL", Tipo::SimNao, 15},
    {"Ventilação Mecânica", "VENTMEC", Tipo::SimNao, 10},
    {"Vm (nova entrada)", "VENTMEC2", Tipo::SimNao, 10},
    {"Reintubação dentro de 48hs", "REINTUBACAO", Tipo::SimNao, 10},
    {"Diálise", "DIALISE", Tipo::SimNao, 10},
    {"Insuficiência Renal Aguda", "INSFRENAL", Tipo::SimNao, 10},
    {"Extubação acidental", "EXTUBACAO", Tipo::SimNao, 10},
    {"Traqueostomia", "TRASQUEOTOMIA", Tipo::SimNao, 10},
    {"Nutrição Parenteral", "NUTRIPAREN", Tipo::SimNao, 5},
    {"Sepse", "SEPSE", Tipo::SimNao, 5},
    {"Droga Vasotiva", "DROGVASOTIVA", Tipo::SimNao, 5},
    {"Antibióticos", "ANTIBIOTICO", Tipo::SimNao, 15},
    {"Qual?", "NOMEDROGAVAS", Tipo::Texto, 15},
    {"Dose Total:", "DOSETOTAL", Tipo::Texto, 15},
    {"Duração do uso de antibiótico:", "DURANTIBI", Tipo::Texto, 10},
    {"Esquema de antibiótico utilizado:", "ESQANTIULT", Tipo::Texto, 40},
    {"Sítio (Tabela III):", "SITIO", Tipo::Texto, 20},
    {"Data de Início VM:", "DATAINICIOVM1", Tipo::Data, 0},
    {"Data final VM:", "DATAFINALVM1", Tipo::Data, 0},
    {"Data de Início VM:", "DATAINICIOVM2", Tipo::Data, 0},
    {"Data final VM:", "DATAFIANLVM2", Tipo::Data, 0},
};

// A drop-down stores the item's text and not its position, so reordering the items does not alter
// saved records, but rewording one does not update them.
const CampoApache alta[] = {
    {"Estado Vital na Saída", "ESTADOVITAL", Tipo::Lista, 10, "VIVO|MORTO"},
    {"Destino", "DESTINO", Tipo::Lista, 10, "ALTA|TRANSFERÊNCIA"},
    {"Médico Plantonista (saída)", "MEDPLANTSAIDA", Tipo::Texto, 20},
    {"Soma do Tiss 28", "SOMATISS28", Tipo::Texto, 40},
    {"Readimissões", "READIMISSAO", Tipo::SimNao, 10},
    {"Readimissão - dias após a alta", "READAPOSALTA", Tipo::Texto, 30},
};

const CampoApache seguimento[] = {
    {"Alta Hospitalar", "ALTAHOPS", Tipo::Data, 0},
    {"Reabilitação após 180 dias", "REABILITACAO", Tipo::Lista, 10, "VIVO|MORTO"},
    {"Escala de Barthel", "ESCALABARTHEL", Tipo::Texto, 10},
};

}  // namespace WS_UNIDADE
}  // namespace

TCad_Apache::TCad_Apache(QWidget* parent, db::Database* banco, db::Transaction* transacao) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Cadastro Apache"));
    // Comes before the data set is created, because the same two variables are handed to it next.
    ConexaoDaEscala(banco, transacao);
    Apache = new db::DataSet(banco, transacao, this);
    Apache->setObjectName(QStringLiteral("Apache"));
    Apache->sql().setLines({QStringLiteral("select * from apache"), QStringLiteral("where PRESCRICAO = :PRESCRICAO"),
                            QStringLiteral("order by indice"), QStringLiteral("asc")});
    Apache->setUpdateTable(QStringLiteral("APACHE"), QStringLiteral("INDICE"));
    Apache->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_APACHE"));
    // Declared before the screen is built so that it stays an integer; the binding helper would
    // otherwise create it as text.
    Apache->addField(QStringLiteral("INDICE"), db::FieldType::Integer).displayLabel = QStringLiteral("Código");
    // Ties the new record to the prescription set at that moment and notes who created it. The
    // boxes are found through Campos, which is filled later by MontaTela but read only when a
    // record is inserted; their object names are their column names.
    Apache->afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("PRESCRICAO")).setValue(NumeroPrescricao);
        if (Dados)
            ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        // A box never clicked stores its unticked value, not an empty column.
        for (QWidget* w : std::as_const(Campos))
            if (auto* caixa = qobject_cast<ui::DBCheckBox*>(w))
                ds.field(caixa->objectName()).setValue(caixa->valueUnchecked);
    };
    // The user who changes a record goes to a separate column, so the one who created it is kept.
    Apache->afterEdit = [](db::DataSet& ds) {
        if (Dados)
            ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
    };
    XApache = new db::DataSource(Apache, this);
    // EstadoMudou uses the Imprimir button, which MontaTela creates, so the data set must not
    // change state before the screen is built.
    XApache->onStateChange = [this](db::DataSource&) { EstadoMudou(); };
    MontaTela();
}

TCad_Apache::~TCad_Apache()
{
    // The data set and its source are children of the dialog and are destroyed after this body. A
    // state change during that teardown would call EstadoMudou on an object already partly gone,
    // so the handler is removed first.
    XApache->onStateChange = nullptr;
    // The report has no parent to free it; if nothing was printed the pointer is null and the
    // delete does nothing.
    delete Protocolo_Impresso;
}

void TCad_Apache::MontaTela()
{
    namespace d = WS_UNIDADE;
    auto* layout = new QVBoxLayout(this);
    Protocolo = new ui::EntryForm(this);
    Protocolo->setDataSource(XApache);
    Protocolo->setKeyFields(QStringLiteral("INDICE"));
    Protocolo->deleteQuestion = QStringLiteral("Excluir Registro?");
    layout->addWidget(Protocolo);
    Protocolo->PageControl->setTabText(Protocolo->PageControl->indexOf(Protocolo->TabLista),
                                       QStringLiteral("Listagem"));
    Protocolo->PageControl->setTabText(Protocolo->PageControl->indexOf(Protocolo->TabCadastro),
                                       QStringLiteral("Cadastro"));
    // The list is for choosing a record; changes are made through the controls of the other tab.
    Protocolo->Grid->setGridReadOnly(true);
    Protocolo->Grid->addColumn(QStringLiteral("INDICE"), QStringLiteral("Código"), 60);
    Protocolo->Grid->addColumn(QStringLiteral("DATAADMISSAO"), QStringLiteral("Data Admissão"), 100);
    Protocolo->Grid->addColumn(QStringLiteral("ORIGEM"), QStringLiteral("Origem do Paciente"), 200);

    // Turns one descriptor into a bound control and declares its field if it does not exist yet,
    // so a field that needs another type can be added beforehand. For example, {"HAS", "HAS", SN,
    // 1} gives a text field of size 1, a box captioned HAS that stores "S" or "N", and an entry in
    // Campos under "HAS".
    const auto liga = [this](const d::CampoApache& c, QWidget* pai) -> QWidget* {
        const QString coluna = QString::fromLatin1(c.coluna);
        if (!Apache->findField(coluna))
            Apache->addField(coluna, c.tipo == d::Tipo::Data ? db::FieldType::DateTime : db::FieldType::String,
                             c.tipo == d::Tipo::Data ? 0 : c.tamanho);
        QWidget* w = nullptr;
        switch (c.tipo) {
        case d::Tipo::Texto: w = new ui::DBEdit(XApache, coluna, pai); break;
        case d::Tipo::Data: w = new ui::DBDateEdit(XApache, coluna, pai); break;
        case d::Tipo::Lista: {
            auto* combo = new ui::DBComboBox(XApache, coluna, pai);
            combo->setItems(QString::fromUtf8(c.itens).split(QLatin1Char('|')));
            // The items are offered as choices without restricting the field to them.
            combo->setPickListOnly(false);
            w = combo;
            break;
        }
        case d::Tipo::SimNao:
        case d::Tipo::SN: {
            // The caption goes on the box itself, so the form layout adds boxes without a separate
            // label.
            auto* caixa = new ui::DBCheckBox(QString::fromUtf8(c.rotulo), XApache, coluna, pai);
            caixa->valueChecked = c.tipo == d::Tipo::SN ? QStringLiteral("S") : QStringLiteral("SIM");
            caixa->valueUnchecked = c.tipo == d::Tipo::SN ? QStringLiteral("N") : QStringLiteral("NÃO");
            w = caixa;
            break;
        }
        }
        // The insert handler finds a box's field by this name; a different name would send its
        // default to the wrong column.
        w->setObjectName(coluna);
        Campos.insert(coluna, w);
        return w;
    };
    // Lays the entries from inicio up to, but not including, fim in one column, with the caption
    // on the left for all but the boxes.
    const auto formulario = [&](QWidget* pai, const d::CampoApache* inicio, const d::CampoApache* fim) {
        auto* f = new QFormLayout;
        for (const d::CampoApache* c = inicio; c != fim; ++c) {
            QWidget* w = liga(*c, pai);
            if (c->tipo == d::Tipo::SimNao || c->tipo == d::Tipo::SN)
                f->addRow(w);
            else
                f->addRow(QString::fromUtf8(c->rotulo), w);
        }
        return f;
    };
    // Fills a titled group three boxes to a row, left to right: the fifth entry has n = 4 and
    // lands in row 1, column 1, both counted from 0. The captions are not added separately, so it
    // suits just the two yes/no kinds.
    const auto caixas = [&](const QString& titulo, QWidget* pai, const d::CampoApache* inicio,
                            const d::CampoApache* fim) {
        auto* g = new QGroupBox(titulo, pai);
        auto* grade = new QGridLayout(g);
        int n = 0;
        for (const d::CampoApache* c = inicio; c != fim; ++c, ++n)
            grade->addWidget(liga(*c, g), n / 3, n % 3);
        return g;
    };

    QWidget* cadastro = Protocolo->TabCadastro;
    auto* lc = new QVBoxLayout(cadastro);
    auto* cabecalho = new QHBoxLayout;
    auto* codigo = liga({"Código", "INDICE", d::Tipo::Texto, 0}, cadastro);
    // The code comes from the generator and must not be typed. The cast holds because a Texto
    // descriptor produces a DBEdit.
    static_cast<ui::DBEdit*>(codigo)->setDataReadOnly(true);
    // Kept in a member because including and changing a record both put the focus on it; the Data
    // kind makes the cast valid.
    DataAdmissao = static_cast<ui::DBDateEdit*>(liga({"Data Admissão", "DATAADMISSAO", d::Tipo::Data, 0}, cadastro));
    // Added ahead of its control so that it is a date-time shown as hours and minutes. Left to the
    // helper, the Texto kind would declare it as a text field of size 0.
    Apache->addField(QStringLiteral("HORAADMISSAO"), db::FieldType::DateTime).displayFormat = QStringLiteral("hh:nn");
    QWidget* hora = liga({"Hora Adminissão", "HORAADMISSAO", d::Tipo::Texto, 0}, cadastro);
    // These three stand side by side in a row of their own, so their captions are added here; the
    // helper uses a descriptor's caption for boxes alone.
    for (const auto& [rotulo, w] : {std::pair<const char*, QWidget*>{"Código", codigo}, {"Data Admissão", DataAdmissao},
                                    {"Hora Adminissão", hora}}) {
        cabecalho->addWidget(new QLabel(QString::fromUtf8(rotulo), cadastro));
        cabecalho->addWidget(w);
    }
    cabecalho->addStretch(1);
    lc->addLayout(cabecalho);

    Secoes = new QTabWidget(cadastro);
    Secoes->setObjectName(QStringLiteral("Secoes"));
    auto* tabAdmissao = new QWidget;
    auto* la = new QVBoxLayout(tabAdmissao);
    la->addLayout(formulario(tabAdmissao, std::begin(d::admissao), std::end(d::admissao)));
    la->addWidget(caixas(QStringLiteral("Comorbidades:"), tabAdmissao, std::begin(d::comorbidades),
                         std::end(d::comorbidades)));
    Secoes->addTab(tabAdmissao, QStringLiteral("Admissão"));
    auto* tabApache = new QWidget;
    auto* lp = new QVBoxLayout(tabApache);
    lp->addWidget(caixas(QStringLiteral("Doenças Crônicas avançadas"), tabApache, std::begin(d::cronicas),
                         std::end(d::cronicas)));
    lp->addLayout(formulario(tabApache, std::begin(d::apache2), std::end(d::apache2)));
    Secoes->addTab(tabApache, QStringLiteral("APACHE II (primeiras 24horas)"));
    auto* tabAlta = new QWidget;
    auto* lt = new QHBoxLayout(tabAlta);
    auto* perm = new QGroupBox(QStringLiteral("Permanência na UTI"), tabAlta);
    // The group is passed as parent of the controls it lays out, unlike the plain forms, whose
    // controls belong to the page.
    perm->setLayout(formulario(perm, std::begin(d::permanencia), std::end(d::permanencia)));
    lt->addWidget(perm);
    auto* direita = new QVBoxLayout;
    direita->addLayout(formulario(tabAlta, std::begin(d::alta), std::end(d::alta)));
    auto* follow = new QGroupBox(QStringLiteral("Follow - up"), tabAlta);
    follow->setLayout(formulario(follow, std::begin(d::seguimento), std::end(d::seguimento)));
    direita->addWidget(follow);
    lt->addLayout(direita);
    Secoes->addTab(tabAlta, QStringLiteral("Alta"));
    Secoes->addTab(new QWidget, QStringLiteral("Histórico"));
    lc->addWidget(Secoes, 1);

    CarregaBotoesNavegacao(Protocolo->Primeiro, Protocolo->Anterior, Protocolo->Proximo, Protocolo->Ultimo,
                           Protocolo->Incluir, Protocolo->Alterar, Protocolo->Excluir, Protocolo->Confirmar,
                           Protocolo->NaoConfirmar);
    Busca = new QToolButton(this);
    Busca->setObjectName(QStringLiteral("Busca"));
    Busca->setText(QStringLiteral("Busca"));
    Busca->setToolTip(QStringLiteral("Busca pelo Nome - F3"));
    Imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"), this);
    Protocolo->buttonBar()->addWidget(Busca);
    Protocolo->buttonBar()->addWidget(Imprimir);
    Protocolo->buttonBar()->addWidget(DiretoImpressora);
    ui::connect(Busca, &QToolButton::clicked, this, [this] { BuscaCodigo(); });
    // F3 does the same as the button, as its hint says, including the refusal while a record is
    // being edited.
    ui::connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] { BuscaCodigo(); });
    ui::connect(Imprimir, &QPushButton::clicked, this, [this] { Imprime(); });
    // Include and change start on the admission date.
    for (QPushButton* b : {Protocolo->Incluir, Protocolo->Alterar})
        ui::connect(b, &QPushButton::clicked, this, [this] {
            // A click does not by itself mean that editing began, so the state is tested before
            // moving to the first section. Qt calls slots in the order they were connected, so
            // this one has to come after the one that starts the insert or edit.
            if (Apache->state() == db::State::Insert || Apache->state() == db::State::Edit) {
                Secoes->setCurrentIndex(0);
                DataAdmissao->setFocus();
            }
        });
    ui::connect(Protocolo, &ui::EntryForm::saved, this, [this] { EstadoMudou(); });
    // Gives the print button its first state, before Abre has loaded anything.
    EstadoMudou();
}

// The form follows the user's rights on the prescription program. The right to include is also
// kept aside, because EstadoMudou makes printing depend on it.
void TCad_Apache::Direitos()
{
    const DireitosPrograma d = DireitosDoPrograma(ProgramaPrescricao);
    podeIncluir_ = d.incluir;
    Protocolo->setRights(d.incluir, d.alterar, d.excluir);
}

void TCad_Apache::Abre()
{
    Apache->close();
    // Puts back the prescription filter that a search by code may have replaced; without it the
    // PRESCRICAO parameter set next would not be in the query.
    Apache->sql().setLine(1, QStringLiteral("where PRESCRICAO = :PRESCRICAO"));
    Apache->param(QStringLiteral("PRESCRICAO")).setValue(NumeroPrescricao);
    Apache->open();
    // The rights are read before EstadoMudou at the end, which needs podeIncluir_ to decide on the
    // print button.
    Direitos();
    Protocolo->PageControl->setCurrentWidget(Protocolo->TabLista);
    EstadoMudou();
}

// NumeroPrescricao has to be set before this call, since the records are loaded from it before the
// dialog appears. Returns the dialog's modal result.
int TCad_Apache::Mostra()
{
    Abre();
    return ui::Modal::exec(*this);
}

void TCad_Apache::BuscaCodigo()
{
    // Closing the query in the middle of an insert or edit would drop what was typed, so the
    // search runs only while browsing.
    if (Apache->state() != db::State::Browse)
        return;
    const CodigoDigitado resposta = PerguntaCodigo();
    // A cancelled question leaves the present list and filter untouched.
    if (!resposta.respondido)
        return;
    const int codigo = resposta.codigo;
    Apache->close();
    // The search is by code alone, over the whole table and not just the current prescription. An
    // unknown code leaves the list empty, and the prescription's records come back with the next
    // Abre.
    Apache->sql().setLine(1, QStringLiteral("where INDICE = :INDICE"));
    Apache->param(QStringLiteral("INDICE")).setValue(codigo);
    Apache->open();
    EstadoMudou();
}

void TCad_Apache::EstadoMudou()
{
    // Printing needs both a query that is open with no edit pending and the right to include.
    Imprimir->setEnabled(Apache->state() == db::State::Browse && podeIncluir_);
}

void TCad_Apache::Imprime()
{
    // The sheet is created at the first print and reused, which works because it holds no record
    // data; the destructor frees it.
    if (!Protocolo_Impresso)
        Protocolo_Impresso = new TQRApache;
    if (DiretoImpressora->isChecked())
        Protocolo_Impresso->print();
    else
        Protocolo_Impresso->preview();
}
