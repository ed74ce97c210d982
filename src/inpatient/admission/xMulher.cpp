/*
 * Builds and runs the obstetric dialog, which edits two things at once: columns of the shared
 * attendance, through the data source Dados owns, and the rows of FILHOS, through a dataset the
 * dialog owns. The children are reloaded each time the dialog is shown, and every post or delete
 * of a child is committed at once and the list read again. The attendance columns are only posted
 * by the closing button, and only if the attendance was already being edited. Leaving the dialog
 * another way therefore does not undo children already stored.
 */
#include "inpatient/admission/xMulher.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "data/xGravaConferindo.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

struct ColunaFilho {
    const char* campo;
    const char* titulo;
};
// Grid columns in display order. Titles hold accented UTF-8 text and are decoded as such, while
// the field names are plain ASCII.
const ColunaFilho colunasFilhos[] = {
    {"NOME", "Nome"},
    {"SEXO", "Sexo"},
    {"NASC", "Nascimento"},
    {"HORA", "Hora"},
    {"SITUACAO", "Situação"},
    {"PESO", "Peso (kg,gr)"},
    {"ALTURA", "Altura (cm)"},
    {"TIPOPARTO", "Tipo Parto"},
    {"ALTA", "Alta em"},
    {"REGNASC", "Reg. Nasc"},
    {"COMPLICACAO", "Complicação"},
    {"OBITO", "Obito"},
    {"REGOBITO", "Reg. de Obito"},
    {"MOTIVOOBITO", "Motivo Obito"},
    {"PC", "PC"},
    {"PT", "PT"},
    {"CM", "CM"},
    {"IDADEGESTACIONAL", "Idade Gestacional"},
    {"ENCAMINHAMENTO", "Encaminhamento"},
};

// Gives 0 when the user dataset is absent, closed or empty, so a stamp can still be written
// without a known user.
int usuarioAtual()
{
    db::DataSet* v = Dados ? Dados->Vendedor : nullptr;
    return v && v->active() && !v->isEmpty() ? v->field(QStringLiteral("CODIGO")).asInteger() : 0;
}

// Writes user, time, address and program version into the four columns named by the caller, which
// lets inserts and edits keep separate stamps. The texts are cut to 16 and 20 characters before
// they reach their columns.
void carimba(db::DataSet& ds, const char* usuario, const char* data, const char* ip, const char* versao)
{
    ds.field(QString::fromLatin1(usuario)).setValue(usuarioAtual());
    ds.field(QString::fromLatin1(data)).setValue(QDateTime::currentDateTime());
    ds.field(QString::fromLatin1(ip)).setValue(IPLocal.left(16));
    ds.field(QString::fromLatin1(versao)).setValue(VersaoPrograma.left(20));
}

}  // namespace WS_UNIDADE
}  // namespace

TInfoInternaMulher::TInfoInternaMulher(QWidget* parent) : QDialog(parent)
{
    namespace d = WS_UNIDADE;
    using db::FieldType;
    setWindowTitle(QStringLiteral("Dados Complementares de Internação Obstétrica"));
    db::DataSource* atendimento = Dados->xCPS1;

    Filhos = std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    Filhos->setObjectName(QStringLiteral("Filhos"));
    // The parameter bears the name of the attendance's key, CODIGOCPS, so the master source set
    // below can supply it; the matching column in FILHOS is called CODIGOPAC.
    Filhos->sql().setLines({"SELECT * FROM FILHOS WHERE CODIGOPAC = :CODIGOCPS ORDER BY INDICE"});
    // INDICE is the key that identifies a child's row when changes are written back, and the same
    // key finds the row again after a refresh.
    Filhos->setUpdateTable(QStringLiteral("FILHOS"), QStringLiteral("INDICE"));
    Filhos->setMasterSource(atendimento);
    Filhos->addField(QStringLiteral("INDICE"), FieldType::Integer);
    // Required, yet not a column of the grid: afterInsert fills it, so a new child is tied to the
    // attendance without the user typing anything.
    Filhos->addField(QStringLiteral("CODIGOPAC"), FieldType::Integer).required = true;
    Filhos->addField(QStringLiteral("NOME"), FieldType::String, 40);
    Filhos->addField(QStringLiteral("SEXO"), FieldType::String, 1);
    Filhos->addField(QStringLiteral("NASC"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    Filhos->addField(QStringLiteral("HORA"), FieldType::DateTime).displayFormat = QStringLiteral("hh:nn");
    Filhos->addField(QStringLiteral("SITUACAO"), FieldType::String, 1);
    Filhos->addField(QStringLiteral("PESO"), FieldType::Float).displayFormat = QStringLiteral("#.##0");
    Filhos->addField(QStringLiteral("ALTURA"), FieldType::SmallInt);
    Filhos->addField(QStringLiteral("TIPOPARTO"), FieldType::String, 1);
    Filhos->addField(QStringLiteral("ALTA"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    Filhos->addField(QStringLiteral("REGNASC"), FieldType::String, 30);
    Filhos->addField(QStringLiteral("COMPLICACAO"), FieldType::String, 1);
    Filhos->addField(QStringLiteral("OBITO"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    Filhos->addField(QStringLiteral("REGOBITO"), FieldType::String, 30);
    Filhos->addField(QStringLiteral("MOTIVOOBITO"), FieldType::String, 1);
    for (const char* c : {"PC", "PT", "CM"})
        Filhos->addField(QString::fromLatin1(c), FieldType::SmallInt);
    Filhos->addField(QStringLiteral("IDADEGESTACIONAL"), FieldType::String, 4);
    Filhos->addField(QStringLiteral("ENCAMINHAMENTO"), FieldType::String, 20);
    // Runs as soon as a new row is opened, before the user types. It links the child to the
    // current attendance and records who created it.
    Filhos->afterInsert = [](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGOPAC")).setValue(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value());
        WS_UNIDADE::carimba(ds, "USER1", "DATAUSER1", "IP", "VERSAO");
    };
    // Edits stamp a second set of columns, leaving the creation stamp as it was.
    Filhos->afterEdit = [](db::DataSet& ds) { WS_UNIDADE::carimba(ds, "USER2", "DATAUSER2", "IP1", "VERSAO1"); };
    // Posting and deleting share one handler, because both need the commit and the reread.
    Filhos->afterPost = [this](db::DataSet&) { depoisDeGravar(); };
    Filhos->afterDelete = [this](db::DataSet&) { depoisDeGravar(); };
    // Declared after Filhos in the class, so it is destroyed before the dataset it points to.
    xFilhos = std::make_unique<db::DataSource>(Filhos.get());

    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    w_TipoInternacao = new ui::DBRadioGroup(QStringLiteral(" Tipo de Internação Obstétrica - 30 Tiss "));
    // Labels and stored codes pair by position: choosing "Aborto" writes "2" and "Parto normal"
    // writes "9". Inserting a label without its code would shift the meaning of the codes after
    // it.
    w_TipoInternacao->setItems({QStringLiteral("Em gestação"), QStringLiteral("Aborto"),
                                QStringLiteral("Transtorno materno relacionado a gravidez"),
                                QStringLiteral("Complicação puerpério"),
                                QStringLiteral("Atendimento ao RN na sala de parto"),
                                QStringLiteral("Complicação neonatal"), QStringLiteral("Bx. peso < 2,5 Kg"),
                                QStringLiteral("Parto cesário"), QStringLiteral("Parto normal")},
                               {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    // Bound to the shared attendance's source, so a choice lands in the same CPS1 record the
    // attendance window is editing.
    w_TipoInternacao->setDataSource(atendimento);
    w_TipoInternacao->setDataField(QStringLiteral("TIPOINTERNAOBSTR"));
    topo->addWidget(w_TipoInternacao);

    auto* direita = new QVBoxLayout;
    w_ObitoMulher = new ui::DBRadioGroup(QStringLiteral("Se Óbito em Mulher - 31 Tiss "));
    w_ObitoMulher->setItems({QStringLiteral("Grávida"), QStringLiteral("até 42 dias após término da gestação"),
                             QStringLiteral("de 43 dias a 12 meses após término gestação")},
                            {"1", "2", "3"});
    w_ObitoMulher->setDataSource(atendimento);
    w_ObitoMulher->setDataField(QStringLiteral("OBTOMULHER"));
    direita->addWidget(w_ObitoMulher);

    // Adds a label and its bound edit as one grid row. The edit takes the column name as its
    // object name, so it can be found by column.
    const auto campo = [atendimento](QGridLayout* g, int linha, const QString& rotulo, const char* coluna) {
        g->addWidget(new QLabel(rotulo), linha, 0);
        auto* e = new ui::DBEdit(atendimento, QString::fromLatin1(coluna));
        e->setObjectName(QString::fromLatin1(coluna));
        g->addWidget(e, linha, 1);
        return e;
    };
    auto* neonatal = new QGroupBox(QStringLiteral("Se Óbito Neonatal "));
    auto* gn = new QGridLayout(neonatal);
    w_ObitoPrecoce = campo(gn, 0, QStringLiteral("Quant. óbito neonatal precoce"), "OBTONEONATAL");
    w_ObitoTardio = campo(gn, 1, QStringLiteral("Quant. óbito neonatal tardio"), "OBTONEONATALTARDIO");
    direita->addWidget(neonatal);
    auto* outras = new QGroupBox(QStringLiteral("Outras Informações"));
    auto* go = new QGridLayout(outras);
    // The attendance table keeps the declared live births as NASCIDOVIVOS.
    w_NascVivos = campo(go, 0, QStringLiteral("Declarado Nasc. Vivos"), "NASCIDOVIVOS");
    w_QuantVivos = campo(go, 1, QStringLiteral("Quant. nasc. Vivos a Termo"), "QUANTNASCVIVOS");
    w_QuantMortos = campo(go, 2, QStringLiteral("Quant. nasc. mortos"), "QUANTNASCMORTOS");
    w_QuantPrematuros = campo(go, 3, QStringLiteral("Quant. nasc. Prematuros"), "QUANTNASCPREMAT");
    direita->addWidget(outras);
    topo->addLayout(direita);
    v->addLayout(topo);

    auto* grupoFilhos = new QGroupBox(QStringLiteral("Filhos"));
    auto* gf = new QVBoxLayout(grupoFilhos);
    DBGrid1 = new ui::DBGrid;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(xFilhos.get());
    // One grid column per table entry; the field named in an entry must be among those added to
    // Filhos above.
    for (const d::ColunaFilho& c : d::colunasFilhos)
        DBGrid1->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
    // Children are typed straight into the grid, which is why the closing button has to flush a
    // pending cell first.
    DBGrid1->setEditingEnabled(true);
    gf->addWidget(DBGrid1);
    v->addWidget(grupoFilhos, 1);

    auto* botoes = new QHBoxLayout;
    BotaoAuditoria = new QPushButton(QStringLiteral("Auditoria"));
    BotaoAuditoria->setToolTip(QStringLiteral("Auditória - F12"));
    BotaoAuditoria->setEnabled(false);
    BotaoConcluir = new QPushButton(QStringLiteral("Concluir Informação"));
    botoes->addWidget(BotaoAuditoria);
    botoes->addStretch();
    botoes->addWidget(BotaoConcluir);
    v->addLayout(botoes);
    connect(BotaoConcluir, &QPushButton::clicked, this, [this] { ConcluirClick(); });
}

TInfoInternaMulher::~TInfoInternaMulher() = default;

// The dialog is kept between uses, so the list is reloaded on every showing; otherwise it could
// still hold the children of the attendance seen before. The reload comes before the base handler.
void TInfoInternaMulher::showEvent(QShowEvent* event)
{
    AbreFilhos();
    QDialog::showEvent(event);
}

void TInfoInternaMulher::AbreFilhos()
{
    // Closing first forces the query to run again with the current attendance.
    Filhos->close();
    Filhos->open();
}

// Makes the change permanent, then rereads the list while keeping the user's place. The key has to
// be taken before the refresh, since the cursor may move with it. If the row under the cursor has
// INDICE 57, locate returns to 57 afterwards.
void TInfoInternaMulher::depoisDeGravar()
{
    Filhos->transaction()->commitWork();
    // Null when the last child was deleted or the row has no key yet; the locate is then skipped
    // and the cursor stays where the refresh leaves it.
    const QVariant indice = Filhos->isEmpty() ? QVariant() : Filhos->field(QStringLiteral("INDICE")).value();
    Filhos->refresh();
    if (!indice.isNull())
        Filhos->locate(QStringLiteral("INDICE"), indice);
}

// Finishes in a fixed order: the cell being typed, then the child row, then the attendance, then
// the close. The post of a child fires afterPost, so the children are committed before the
// attendance is tried and stay stored if that save fails.
void TInfoInternaMulher::ConcluirClick()
{
    // Text still in the cell editor is not yet in the dataset; without this step the last value
    // typed would miss the post below.
    DBGrid1->commitPendingEdit();
    if (Filhos->state() == db::State::Edit || Filhos->state() == db::State::Insert)
        Filhos->post();
    db::DataSet& cps1 = *Dados->CPS1;
    // An attendance that is merely being browsed is not posted, and the dialog just closes.
    if (cps1.state() == db::State::Edit || cps1.state() == db::State::Insert) {
        // A save lost with the connection keeps the dialog open with what was typed.
        const ui::SaveResult r = GravaConferindo(cps1, [&] {
            cps1.post();
            return true;
        });
        // Returning before accept leaves the dialog on screen, so the user can try again.
        if (!r.stored())
            return;
    }
    accept();
}

TInfoInternaMulher& InfoInternaMulher()
{
    // Both statics last for the whole run, so each call hands FormaGuardada the same pair.
    static std::unique_ptr<TInfoInternaMulher> dialogo;
    static QPointer<QObject> modulo;
    return FormaGuardada(dialogo, modulo);
}

void MostraInfoInternaMulher()
{
    // Runs modally; the caller continues only after the dialog closes.
    ui::Modal::exec(InfoInternaMulher());
}
