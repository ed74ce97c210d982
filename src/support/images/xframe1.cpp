// The exam-report frame: its datasets, screen and the outside DICOM viewers.
#include "support/images/xframe1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/Background.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// The line of the header select that holds its condition.
constexpr int kLinhaCondicao = 4;

// The header select's condition for one patient, with or without the limit to status 4. Both forms
// use the same :CODIGOPAC parameter, so LoadLaudo can swap one for the other and set the value in
// the same way.
QString condicao(bool soStatus4)
{
    return soStatus4 ? QStringLiteral("WHERE CPSLaudo1.CODIGOPAC =  :CODIGOPAC and CPSLaudo1.status = 4")
                     : QStringLiteral("WHERE CPSLaudo1.CODIGOPAC =  :CODIGOPAC");
}

// True only when the company dataset is open on a row whose TIPOEMPRESA, trimmed, is "4". A
// missing dataset, row or column counts as another type, and the list then shows reports of every
// status.
bool empresaTipo4()
{
    if (!Dados || !Dados->Empresas || !Dados->Empresas->active() || Dados->Empresas->isEmpty())
        return false;
    db::Field* tipo = Dados->Empresas->findField(QStringLiteral("TIPOEMPRESA"));
    return tipo && tipo->asString().trimmed() == QLatin1String("4");
}

// Anything but exactly "0" means a report per exam, including a missing entry or no configuration
// at all.
bool laudoPorExame()
{
    return !IniConfig || IniConfig->readString(QStringLiteral("main"), QStringLiteral("laudoporexame"),
                                               QStringLiteral("1")) != QLatin1String("0");
}

void titulo(ui::DBGrid& grade)
{
    if (Dados)
        grade.horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background-color: %1; }").arg(Dados->CorDBGridTit.name()));
}

}  // namespace WS_UNIDADE
}  // namespace

Tframe1::Tframe1(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : LaudosQuadro(parent), banco_(banco), transacao_(transacao)
{
    setObjectName(QStringLiteral("Frame11"));
    // Dados supplies connection and transaction together, and only when the caller gave no
    // database; a caller's own pair is left as it is.
    if (!banco_ && Dados) {
        banco_ = Dados->conexoes().Fatura;
        transacao_ = Dados->conexoes().TransFatura;
    }
    // The datasets must exist before the screen, because the grids and DBRichEdit2 are built on
    // their sources.
    ConfiguraDados();
    MontaTela();
}

Tframe1::~Tframe1()
{
    // The handler calls into this frame, while the source and datasets are its children and are
    // destroyed after this body. Unhooking it first keeps a late data change from reaching a frame
    // that is already half gone.
    DataSource1->onDataChange = nullptr;
}

// Builds the header dataset LCPS1, the item dataset LCPS2 that follows it as a detail, and the
// handler that switches viewers when the header changes. Nothing is opened here; LoadLaudo does
// that once it has a patient.
void Tframe1::ConfiguraDados()
{
    using db::FieldType;
    LCPS1 = new db::DataSet(banco_, transacao_, this);
    LCPS1->setObjectName(QStringLiteral("LCPS1"));
    // The study code comes from the appointment of the attendance the exam came from,
    // joined here rather than looked up row by row.
    LCPS1->sql().setLines({
        QStringLiteral("SELECT CPSLaudo1.CODIGOCPS, CPSLaudo1.CODIGOPAC, CPSLaudo1.CONVENIO, CPSLaudo1.A_DATAFAT, "
                       "CPSLaudo1.A_HORA, CPSLaudo1.A_CID, CPSLaudo1.DATASAIDA, CPSLaudo1.HORASAIDA, "
                       "CPSLaudo1.SOLCNPJ, CPSLaudo1.SOLCREMEB, CPSLaudo1.SOLDATA, CPSLaudo1.MEDRESP, "
                       "CPSLaudo1.LAUDO, CPSLaudo1.NOMEMEDICO, CPSLaudo1.NUMEROORIGEM,"),
        QStringLiteral("Cid.DESCR, Marcacao.DICOM"),
        QStringLiteral("FROM CPSLAUDO1 CPSLaudo1"),
        QStringLiteral("LEFT JOIN CID Cid ON ( Cid.CID10 = CpsLaudo1.A_CID ) "
                       "LEFT JOIN CPS1 Origem ON ( Origem.CODIGOCPS = CPSLaudo1.NUMEROORIGEM ) "
                       "LEFT JOIN MARCACAO Marcacao ON ( Marcacao.NUMERO = Origem.MARCACAO )"),
        WS_UNIDADE::condicao(false),
        QStringLiteral("ORDER BY CPSLaudo1.A_DATAFAT"),
        QStringLiteral("ASC"),
    });
    LCPS1->addField(QStringLiteral("CODIGOCPS"), FieldType::Integer).displayLabel = QStringLiteral("Laudo nº");
    db::Field& data = LCPS1->addField(QStringLiteral("A_DATAFAT"), FieldType::DateTime);
    data.displayLabel = QStringLiteral("Data");
    data.displayFormat = QStringLiteral("dd/mm/yyyy");
    db::Field& hora = LCPS1->addField(QStringLiteral("A_HORA"), FieldType::DateTime);
    hora.displayLabel = QStringLiteral("Hora");
    hora.displayFormat = QStringLiteral("hh:nn");
    LCPS1->addField(QStringLiteral("A_CID"), FieldType::String, 4).displayLabel = QStringLiteral("Cid");
    LCPS1->addField(QStringLiteral("DESCR"), FieldType::String, 50).displayLabel = QStringLiteral("Descrição do CID");
    LCPS1->addField(QStringLiteral("NOMEMEDICO"), FieldType::String, 40).displayLabel = QStringLiteral("Profissional");
    // Null when the exam has no origin or that origin no appointment, since the joins are left
    // joins; LocalEstudo tests for it.
    LCPS1->addField(QStringLiteral("DICOM"), FieldType::Integer).displayLabel = QStringLiteral("Nº DICOM");
    DataSource1 = new db::DataSource(LCPS1, this);

    LCPS2 = new db::DataSet(banco_, transacao_, this);
    LCPS2->setObjectName(QStringLiteral("LCPS2"));
    // Only items that have a report are selected. :CODIGOCPS bears the name of the header's key
    // column, from which the master link set below supplies it, and INDICE fixes the order.
    LCPS2->sql().setLines({
        QStringLiteral("SELECT Cpslaudo2.INDICE, Cpslaudo2.INDICE1, Cpslaudo2.CODIGOCPS2, Cpslaudo2.CODIGOSERV, "
                       "Cpslaudo2.DATA, Cpslaudo2.HORA, Cpslaudo2.DATASAIDA, Cpslaudo2.HORASAIDA, Cpslaudo2.CHAPA, "
                       "Cpslaudo2.VIA, Cpslaudo2.LAUDO, Cpslaudo2.TRAVA, Cpslaudo2.DICOMDIR, Cpslaudo2.FILME, "
                       "Servicos.A_CODAMB, Servicos.A_NOME"),
        QStringLiteral("FROM CPSLAUDO2 Cpslaudo2"),
        QStringLiteral("LEFT JOIN SERVICOS Servicos ON  (Cpslaudo2.CODIGOSERV = Servicos.CODIGOSERV)  "),
        QStringLiteral("WHERE CpsLaudo2.CODIGOCPS2 = :CODIGOCPS AND ( CpsLaudo2.LAUDO IS NOT NULL )"),
        QStringLiteral("ORDER BY CpsLaudo2.INDICE"),
        QStringLiteral("ASC"),
    });
    db::Field& inicio = LCPS2->addField(QStringLiteral("DATA"), FieldType::DateTime);
    inicio.displayLabel = QStringLiteral("Inicio");
    inicio.displayFormat = QStringLiteral("dd/mm/yy");
    LCPS2->addField(QStringLiteral("HORA"), FieldType::DateTime).displayFormat = QStringLiteral("hh:nn");
    LCPS2->addField(QStringLiteral("A_CODAMB"), FieldType::String, 8).displayLabel = QStringLiteral("Cód. AMB");
    LCPS2->addField(QStringLiteral("A_NOME"), FieldType::String, 200).displayLabel =
        QStringLiteral("Procedimentos/Exames");
    db::Field& termino = LCPS2->addField(QStringLiteral("DATASAIDA"), FieldType::DateTime);
    termino.displayLabel = QStringLiteral("Termino");
    termino.displayFormat = QStringLiteral("dd/mm/yy");
    LCPS2->addField(QStringLiteral("HORASAIDA"), FieldType::DateTime).displayFormat = QStringLiteral("hh:nn");
    LCPS2->addField(QStringLiteral("CHAPA"), FieldType::String, 10).displayLabel = QStringLiteral("Chapa");
    LCPS2->setMasterSource(DataSource1);
    DataSource2 = new db::DataSource(LCPS2, this);

    // Only a notification without a field, one not tied to a single column, rechecks the viewers.
    DataSource1->onDataChange = [this](db::DataSource&, db::Field* campo) {
        if (!campo)
            CabecalhoMudou();
    };
}

// Stacks the two grids, the title and the two report viewers. Both viewers are laid out, but
// CabecalhoMudou shows one at a time; the button column beside the first stays visible either way.
void Tframe1::MontaTela()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* grades = new QSplitter(Qt::Horizontal, this);
    DBGrid1 = new ui::DBGrid(DataSource1, grades);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    for (const char* campo : {"CODIGOCPS", "A_DATAFAT", "A_CID", "DESCR", "DICOM"})
        DBGrid1->addColumn(QString::fromLatin1(campo));
    DBGrid2 = new ui::DBGrid(DataSource2, grades);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    for (const char* campo : {"DATA", "HORA", "A_CODAMB", "A_NOME", "DATASAIDA", "HORASAIDA", "CHAPA"})
        DBGrid2->addColumn(QString::fromLatin1(campo));
    for (ui::DBGrid* grade : {DBGrid1, DBGrid2}) {
        grade->setGridReadOnly(true);
        grade->setEditingEnabled(false);
        grade->setRowSelect(true);
        grade->allowAppend = false;
        grade->setToolTip(QStringLiteral("Duplo Click para Selecionar"));
        PintaLinhaGrid(*grade);
    }
    layout->addWidget(grades, 2);

    Panel1 = new QLabel(QStringLiteral("Laudo"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAutoFillBackground(true);
    layout->addWidget(Panel1);

    auto* meio = new QHBoxLayout;
    // Created without a source: LoadLaudo binds it to the item's or the header's LAUDO according
    // to the configuration.
    DBRichEdit1 = new ui::DBRichEdit(this);
    DBRichEdit1->setObjectName(QStringLiteral("DBRichEdit1"));
    DBRichEdit1->setDataReadOnly(true);
    meio->addWidget(DBRichEdit1, 1);
    auto* botoes = new QVBoxLayout;
    sbSlide = new QPushButton(QStringLiteral("Imagens DICOM"), this);
    sbSlide->setObjectName(QStringLiteral("sbSlide"));
    sbSlide->setToolTip(QStringLiteral("Mostra Slides referente ao assunto mostrado a abaixo"));
    sbSlide2007 = new QPushButton(QStringLiteral("Imagens DICOM 2007"), this);
    sbSlide2007->setObjectName(QStringLiteral("sbSlide2007"));
    sbSlide2007->setToolTip(QStringLiteral("vISUALIZADOR dicom 2007"));
    botoes->addWidget(sbSlide);
    botoes->addWidget(sbSlide2007);
    botoes->addStretch(1);
    meio->addLayout(botoes);
    layout->addLayout(meio, 2);

    DBRichEdit2 = new ui::DBRichEdit(DataSource1, QStringLiteral("LAUDO"), this);
    DBRichEdit2->setObjectName(QStringLiteral("DBRichEdit2"));
    DBRichEdit2->setDataReadOnly(true);
    // Shown in place of the viewer under the "Laudo" title, and read by it.
    DBRichEdit2->setAccessibleName(QStringLiteral("Laudo"));
    layout->addWidget(DBRichEdit2, 2);

    ui::connect(sbSlide, &QPushButton::clicked, this, [this] { sbSlideClick(); });
    ui::connect(sbSlide2007, &QPushButton::clicked, this, [this] { sbSlide2007Click(); });

    WS_UNIDADE::titulo(*DBGrid1);
    WS_UNIDADE::titulo(*DBGrid2);
    if (Dados)
        ui::paintBackground(Panel1, Dados->CorTitulo);
}

// Loads the reports of one patient and may be called again for another. The order matters: both
// datasets are closed before the condition, the binding and the parameter change, the header opens
// next, and the items open last because they depend on the header's current row.
void Tframe1::LoadLaudo(const QString& paciente)
{
    LCPS1->close();
    LCPS2->close();
    const QString condicao = WS_UNIDADE::condicao(WS_UNIDADE::empresaTipo4());
    // Index 4 counts from zero: two lines of the select list, FROM and the joins come before the
    // condition. Adding a line above it in ConfiguraDados means changing kLinhaCondicao too.
    if (LCPS1->sql().line(WS_UNIDADE::kLinhaCondicao) != condicao)
        LCPS1->sql().setLine(WS_UNIDADE::kLinhaCondicao, condicao);
    // One report per request instead of one per exam: the item viewer shows the header's.
    if (WS_UNIDADE::laudoPorExame())
        DBRichEdit1->bind(DataSource2, QStringLiteral("LAUDO"));
    else
        DBRichEdit1->bind(DataSource1, QStringLiteral("LAUDO"));
    // Surrounding blanks are dropped, so " 123 " gives 123; text that is not a number gives 0, and
    // the query then looks for patient 0.
    LCPS1->param(QStringLiteral("CODIGOPAC")).setValue(paciente.trimmed().toLongLong());
    LCPS1->open();
    // The items may already have been opened through the master link, so they are opened only if
    // still closed.
    if (!LCPS2->active())
        LCPS2->open();
    LCPS2->first();
    // Called directly so that the viewers fit the new patient whether or not opening the header
    // raised a change.
    CabecalhoMudou();
}

void Tframe1::CabecalhoMudou()
{
    if (!LCPS1->active())
        return;
    // The header's own report takes precedence: with text in its LAUDO, DBRichEdit2 shows it,
    // otherwise DBRichEdit1 takes its place. An empty list counts as no report, so one viewer is
    // shown and the other hidden in both cases.
    const bool temLaudo = !LCPS1->isEmpty() && !LCPS1->field(QStringLiteral("LAUDO")).asString().isEmpty();
    DBRichEdit2->setVisible(temLaudo);
    DBRichEdit1->setVisible(!temLaudo);
}

// Finds where the current header's study is stored, as server and path. An empty result stands for
// no connection, no current row, no DICOM number, no matching row or a blank path alike, and
// MostraEstudo then does nothing.
std::optional<std::pair<QString, QString>> Tframe1::LocalEstudo()
{
    if (!banco_ || !LCPS1->active() || LCPS1->isEmpty())
        return std::nullopt;
    const db::Field& dicom = LCPS1->field(QStringLiteral("DICOM"));
    if (dicom.isNull())
        return std::nullopt;
    db::Statement local(*banco_, transacao_);
    local.setSql(QStringLiteral("SELECT SERVIDOR, CAMINHO FROM DICOM WHERE CODIGO = :CODIGO AND CAMINHO IS NOT NULL"));
    local.param(QStringLiteral("CODIGO")).setValue(dicom.value());
    local.execute();
    if (!local.next())
        return std::nullopt;
    const QString caminho = local.value(QStringLiteral("CAMINHO")).toString();
    // A location without a path names no study.
    if (caminho.trimmed().isEmpty())
        return std::nullopt;
    return std::make_pair(local.value(QStringLiteral("SERVIDOR")).toString(), caminho);
}

// Works out the viewer program and its arguments without starting it. programa stays empty when
// there is no configuration or no entry, and MostraEstudo stops on that.
Tframe1::Visualizador Tframe1::VisualizadorEstudo(bool versao2007, const QString& codigo, const QString& servidor,
                                                  const QString& caminho)
{
    Visualizador v;
    if (IniConfig)
        v.programa = IniConfig->readString(QStringLiteral("dicom"),
                                           versao2007 ? QStringLiteral("visualizador2007")
                                                      : QStringLiteral("visualizador"))
                         .trimmed();
    // Server and path are joined with nothing between them, so the stored values must bring their
    // own separator: "S:" and "/a/7" give "S:/a/7". The 2007 viewer gets the code alone.
    v.argumentos = versao2007 ? QStringList{codigo} : QStringList{codigo, QStringLiteral("1"), servidor + caminho};
    return v;
}

void Tframe1::MostraEstudo(bool versao2007)
{
    const auto local = LocalEstudo();
    if (!local)
        return;
    const Visualizador v = VisualizadorEstudo(versao2007, LCPS1->field(QStringLiteral("DICOM")).asString(),
                                              local->first, local->second);
    if (v.programa.isEmpty())
        return;
    // A bare name is a program beside this one when there is one, else one on the PATH.
    QString programa = v.programa;
    const QString aoLado = QDir(QCoreApplication::applicationDirPath()).filePath(programa);
    // An absolute path skips this: filePath returns it unchanged, and the isRelative test keeps it
    // as configured.
    if (QFileInfo(programa).isRelative() && QFileInfo(aoLado).isExecutable())
        programa = aoLado;
    // The values go as arguments, never through a shell; a missing viewer is not reported.
    QProcess::startDetached(programa, v.argumentos);
}

void Tframe1::sbSlideClick()
{
    MostraEstudo(false);
}

void Tframe1::sbSlide2007Click()
{
    MostraEstudo(true);
}
