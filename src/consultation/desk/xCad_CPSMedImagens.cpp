// The patient's images and reports from the desk: the PACS web viewer, the per-patient
// image location, the accession number that ties an attendance's requests to the
// worklist, and the report list's status and values.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>
#include <QUuid>
#include <QXmlStreamReader>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xResultado.h"
#include "core/xParametros.h"
#include "data/xNomeStatusExame.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/net/Http.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "platform/util/IniFile.h"
#include "platform/net/Url.h"

namespace {
namespace WS_UNIDADE {

// Opens the patient's images for the attendance under the cursor and derives the display columns
// of the report list. The viewer path runs from the PACS parameter through EnderecoPACS to a POST,
// and the reply must pass ehJNLP and then descritorDoServidor before it is written to a private
// folder and handed to the launcher. The folder path instead joins a company prefix to the patient
// code and opens a web address or an existing directory. The DICOM menu writes or clears one
// number on the CPS6 row. ligaImagens connects the buttons, the menu and the calculated fields to
// these handlers.
bool comLinhaImg(const db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty();
}

// A private folder of this run for the viewer's descriptors (owner only).
QString pastaDescritores()
{
    // The static path is made on the first call and reused until the process ends. The random UUID
    // in its name keeps two running copies of the program from sharing a folder.
    static QString pasta;
    if (pasta.isEmpty()) {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        pasta = QDir(base).filePath(QStringLiteral("ws-pacs-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        QDir().mkpath(pasta);
        // A directory needs the execute bit as well as read and write, or on Unix its owner could
        // not open the files inside.
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return pasta;
}

// A Web Start descriptor is an XML document whose root is "jnlp".
bool ehJNLP(const QByteArray& corpo)
{
    // Trimming first lets a reply with leading blank lines still match startsWith. This is a text
    // test alone, so an HTML error page drops out early; descritorDoServidor does the real XML
    // parse.
    const QByteArray t = corpo.trimmed();
    const qsizetype raiz = t.indexOf("<jnlp");
    return raiz >= 0 && (t.startsWith("<?xml") || t.startsWith("<jnlp")) && t.contains("</jnlp>");
}

bool mesmoHost(const QUrl& url, const QString& host)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           url.host().compare(host, Qt::CaseInsensitive) == 0;
}

// The launcher downloads and runs the code a descriptor points to: it is handed on only
// when its codebase, and every address it names, lie on the configured server over https.
bool descritorDoServidor(const QByteArray& corpo, const QString& host)
{
    if (host.isEmpty())
        return false;
    QXmlStreamReader xml(corpo);
    bool raiz = true;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes atributos = xml.attributes();
        if (raiz) {
            // The first element is the root. A missing codebase gives an empty URL, whose scheme
            // is not https, so a descriptor without one is refused here.
            const QUrl codebase(atributos.value(QLatin1String("codebase")).toString());
            if (xml.name() != QLatin1String("jnlp") || !mesmoHost(codebase, host))
                return false;
            raiz = false;
        }
        // This runs for each element, the root included, since raiz is cleared and control falls
        // through. A relative value such as "lib/a.jar" has neither scheme nor host and passes,
        // because it resolves against the codebase already checked.
        for (const QXmlStreamAttribute& a : atributos) {
            if (a.name() != QLatin1String("codebase") && a.name() != QLatin1String("href"))
                continue;
            const QUrl endereco(a.value().toString());
            // "//outro/x" has no scheme and still names another host.
            if ((!endereco.isRelative() || !endereco.host().isEmpty()) && !mesmoHost(endereco, host))
                return false;
        }
    }
    // The loop also ends when the parser meets broken XML, so reaching the end proves nothing by
    // itself. A truncated body sets hasError, and a body with no element at all leaves raiz true;
    // both are refused.
    return !raiz && !xml.hasError();
}

// A column absent from the query and a null column both come back as an empty string, so callers
// need just one test.
QString textoCampo(db::DataSet& ds, const char* campo)
{
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

// Returns a reference to the one static function object, so assigning to the result replaces the
// launcher for later clicks. SpeedButton12Click tests it first, because an empty std::function
// throws when called.
std::function<bool(const QString& arquivo)>& TCad_CPSMed::AbreJNLP()
{
    // The desktop's Web Start launcher (javaws), started without a shell.
    static std::function<bool(const QString&)> f = [](const QString& arquivo) {
        return QProcess::startDetached(QStringLiteral("javaws"), {arquivo});
    };
    return f;
}

QString TCad_CPSMed::EnderecoPACS(const QString& servidor, const QString& codigocps)
{
    QString base = servidor.trimmed();
    if (base.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        base = base.mid(8);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QStringLiteral("https://") + base + QStringLiteral("/weasis-pacs-connector/viewer?patientID=") + codigocps;
}

// The report number and the laudado value count only as present or absent, so their content does
// not affect the status. The other three go to NomeStatus as they are.
QString TCad_CPSMed::NomeStatusLaudo(const QString& tipo, const QString& numLaudo, const QString& assinatura,
                                     const QString& statusLab, const QString& laudado)
{
    return NomeStatus({tipo, !numLaudo.isEmpty(), assinatura, statusLab, !laudado.isEmpty()},
                      VarianteStatusExame::LaudosConsultorio);
}

// Codes 3 and 7 share one label. Any other code, the empty one included, gives an empty string,
// which leaves the column blank.
QString TCad_CPSMed::DependenciaAtendimento(const QString& codigopla)
{
    if (codigopla == QLatin1String("1"))
        return QStringLiteral("Eletivo");
    if (codigopla == QLatin1String("2"))
        return QStringLiteral("Emergência");
    if (codigopla == QLatin1String("3") || codigopla == QLatin1String("7"))
        return QStringLiteral("Internamento");
    return {};
}

void TCad_CPSMed::ligaImagens()
{
    d_->SpeedButton12 = new QPushButton(QStringLiteral("Imagens DICOM"), d_->tsSolicitacao);
    d_->SpeedButton12->setObjectName(QStringLiteral("SpeedButton12"));
    d_->tsSolicitacao->layout()->addWidget(d_->SpeedButton12);
    ui::connect(d_->SpeedButton12, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton12Click);
    d_->SpeedButton14 = new QPushButton(QStringLiteral("DICOM"), d_->PanelCPS1);
    d_->SpeedButton14->setObjectName(QStringLiteral("SpeedButton14"));
    // This panel may have no layout; the button is then just its child and nothing positions it.
    if (d_->PanelCPS1->layout())
        d_->PanelCPS1->layout()->addWidget(d_->SpeedButton14);
    ui::connect(d_->SpeedButton14, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton14Click);

    d_->PopupDICOM = new QMenu(this);
    d_->PopupDICOM->setObjectName(QStringLiteral("PopupDICOM"));
    d_->AssociarImagemDICOM1 = d_->PopupDICOM->addAction(QStringLiteral("&1 - Associar Imagem DICOM"));
    d_->AssociarImagemDICOM1->setObjectName(QStringLiteral("AssociarImagemDICOM1"));
    d_->N2RemoverAssociaoDICOM1 = d_->PopupDICOM->addAction(QStringLiteral("&2 - Remover Associação DICOM"));
    d_->N2RemoverAssociaoDICOM1->setObjectName(QStringLiteral("N2RemoverAssociaoDICOM1"));
    ui::connect(d_->AssociarImagemDICOM1, &QAction::triggered, this, &TCad_CPSMed::AssociarImagemDICOM1Click);
    ui::connect(d_->N2RemoverAssociaoDICOM1, &QAction::triggered, this, &TCad_CPSMed::N2RemoverAssociaoDICOM1Click);
    d_->DBGrid3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(d_->DBGrid3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { d_->PopupDICOM->popup(d_->DBGrid3->mapToGlobal(p)); });

    using db::FieldType;
    for (const char* c : {"DEPENDENCIA", "NomeStatus"})
        d_->LAUDOSLAB->addField(QString::fromLatin1(c), FieldType::String, 40, db::FieldKind::Calculated);
    // The three calculated fields hold no stored data. LAUDOSLABCalcFields fills them by name, so
    // a field renamed here must be renamed there too.
    d_->LAUDOSLAB->addField(QStringLiteral("RESULTADO"), FieldType::String, 500, db::FieldKind::Calculated);
    d_->LAUDOSLAB->onCalcFields = [this](db::DataSet& ds) { LAUDOSLABCalcFields(ds); };
}

void TCad_CPSMed::SpeedButton12Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!comLinhaImg(cps1))
        return;
    QString servidor;
    BuscaParametro(QStringLiteral("PACS"), servidor);
    if (servidor.trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Parametro PACS esta vazio. Favor configurar com o IP ou Site do servidor"));
        return;
    }
    net::HttpRequest pedido;
    pedido.method = net::HttpMethod::Post;
    // The host checked below is read back from this URL, not from the raw parameter, so a prefix
    // or trailing slash in the setting does not upset the comparison.
    pedido.url = EnderecoPACS(servidor.trimmed(), cps1.field(QStringLiteral("CODIGOCPS")).asString());
    const net::HttpResponse resposta = net::sendChecked(pedido);
    // Only a Web Start descriptor of the configured server is handed on: anything else
    // the server says starts nothing.
    if (!ehJNLP(resposta.body) || !descritorDoServidor(resposta.body, QUrl(pedido.url).host()))
        return;
    // Each click gets its own file name, so a second click cannot overwrite a descriptor that the
    // detached launcher may still be reading.
    const QString arquivo = QDir(pastaDescritores()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                                               QStringLiteral(".jnlp"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(resposta.body);
    // Closing flushes the buffered bytes, so the launcher finds the complete descriptor when it
    // opens the path.
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (const auto& abre = AbreJNLP())
        abre(arquivo);
}

void TCad_CPSMed::SpeedButton14Click()
{
    db::DataSet& cps1 = *dados_.CPS1;
    db::DataSet& empresa = *dados_.Empresas;
    if (!WS_UNIDADE::comLinhaImg(cps1) || !WS_UNIDADE::comLinhaImg(empresa))
        return;
    // The two parts are joined with nothing between them, so CAMINHODICOM must carry its own
    // separator: "/img/" and patient 42 give "/img/42", but "/img" would give "/img42".
    const QString local = empresa.field(QStringLiteral("CAMINHODICOM")).asString().trimmed() +
                          cps1.field(QStringLiteral("CODIGOPAC")).asString();
    // An address opens in the browser, a folder in the file manager; nothing else starts.
    const QUrl url(local);
    if (net::isWebAddress(url))
        QDesktopServices::openUrl(url);
    else if (QFileInfo(local).isDir())
        QDesktopServices::openUrl(QUrl::fromLocalFile(local));
    else
        ui::Dialogs::error(QStringLiteral("Local não encontrado: ") + local);
}

void TCad_CPSMed::AssociarImagemDICOM1Click()
{
    db::DataSet& cps6 = *dados_.CPS6;
    // A row that already has a number is left alone; it has to be cleared through
    // N2RemoverAssociaoDICOM1Click before a new association.
    if (!WS_UNIDADE::comLinhaImg(cps6) || !cps6.field(QStringLiteral("DICOM")).isNull())
        return;
    const QString dicom = IniConfig ? IniConfig->readString(QStringLiteral("main"), QStringLiteral("dicom")) : QString();
    if (dicom.trimmed().isEmpty())
        return;
    const TDados::Conexoes& c = dados_.conexoes();
    // Rows with the same CODIGOCPS6 share one number, so one already stored is reused and the
    // generator is asked only when none exists. A Firebird generator works outside transactions: a
    // number drawn is not given back if the transaction rolls back.
    QVariant numero = db::scalar(*c.Fatura,
                                 QStringLiteral("SELECT FIRST 1 DICOM FROM CPS6 WHERE CODIGOCPS6 = :C AND DICOM IS NOT NULL"),
                                 {{QStringLiteral("C"), cps6.field(QStringLiteral("CODIGOCPS6")).value()}}, c.TransFatura);
    if (numero.isNull())
        numero = db::scalar(*c.Fatura, QStringLiteral("SELECT GEN_ID(GEN_DICOM, 1) FROM RDB$DATABASE"), {}, c.TransFatura);
    // A record already in edit or insert keeps that state, and the post below then saves its
    // pending changes together with the number.
    if (cps6.state() == db::State::Browse)
        cps6.edit();
    cps6.field(QStringLiteral("DICOM")).setValue(numero);
    cps6.post();
}

void TCad_CPSMed::N2RemoverAssociaoDICOM1Click()
{
    db::DataSet& cps6 = *dados_.CPS6;
    if (!WS_UNIDADE::comLinhaImg(cps6) || cps6.field(QStringLiteral("DICOM")).isNull())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("A dessacociação da Imagem DICOM é somente para casos de erros de "
                                         "associção.Tem certeza que deseja desassociar uma imagem DICOM desse atendimento?"),
                          ui::Warning))
        return;
    if (cps6.state() == db::State::Browse)
        cps6.edit();
    cps6.field(QStringLiteral("DICOM")).clear();
    cps6.post();
    // Reopening runs the query again, so the list shows what is stored after the removal.
    cps6.close();
    cps6.open();
}

// Runs for a row whenever the dataset recalculates it, and a row with a LAB code costs one query
// each time. A row without one skips the query and gets an empty RESULTADO.
void TCad_CPSMed::LAUDOSLABCalcFields(db::DataSet& ds)
{
    using WS_UNIDADE::textoCampo;
    const QString lab = textoCampo(ds, "LAB");
    QStringList valores;
    if (!lab.isEmpty()) {
        db::Statement s(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
        s.setSql(QStringLiteral("SELECT VALOR FROM CPSLAUDOVAR WHERE CPS = :CPS AND MNM = :MNM"));
        s.param(QStringLiteral("CPS")).setValue(ds.field(QStringLiteral("CODIGOCPS2")).value());
        s.param(QStringLiteral("MNM")).setValue(lab);
        s.execute();
        while (s.next())
            valores << s.value(0).toString().trimmed();
    }
    // Several stored values are joined in the order the query returns them: "Positivo " and "1:40"
    // read as "Positivo, 1:40".
    ds.field(QStringLiteral("RESULTADO")).setValue(valores.join(QStringLiteral(", ")));
    ds.field(QStringLiteral("DEPENDENCIA")).setValue(DependenciaAtendimento(textoCampo(ds, "CODIGOPLA")));
    ds.field(QStringLiteral("NomeStatus"))
        .setValue(NomeStatusLaudo(textoCampo(ds, "A_TIPO"), textoCampo(ds, "NUMLAUDO"), textoCampo(ds, "ASSINATURA1"),
                                  textoCampo(ds, "STATUS_LAB"), textoCampo(ds, "LAUDADO")));
}

void TCad_CPSMed::ResultadosClick()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!WS_UNIDADE::comLinhaImg(cps1))
        return;
    // The window is built on the first click and kept for later ones, so the patient code must be
    // set again before each exec or it would show the previous patient.
    if (!d_->xResultados)
        d_->xResultados = new TxResultados(dados_, this);
    d_->xResultados->codigopac = cps1.field(QStringLiteral("CODIGOPAC")).asInteger();
    ui::Modal::exec(*d_->xResultados);
}
