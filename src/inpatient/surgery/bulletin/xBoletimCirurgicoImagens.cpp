// The two image frames of the bulletin: "Imagens" shows the documents of the attendance,
// of its patient and of its admission request together; "Imagens Cirurgicas" keeps the
// pictures of the surgery itself, and imports DICOM images of the attendance's exams
// converted to JPEG by the installation's DICOM converter.
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "inpatient/surgery/bulletin/xBoletimCirurgico.h"
#include "data/xFigura.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// The converter of config.ini [main] conversordicom (dcmtk's dcmj2pnm unless told): its
// full path, empty when it is not installed.
QString Conversor()
{
    // Without a loaded configuration the default name is used, so IniConfig may be null here.
    const QString nome = IniConfig ? IniConfig->readString(QStringLiteral("main"), QStringLiteral("conversordicom"),
                                                           QStringLiteral("dcmj2pnm"))
                                   : QStringLiteral("dcmj2pnm");
    const QFileInfo info(nome.trimmed());
    // An absolute path is taken only if it is an executable file; other names are searched for in
    // the system's executable path.
    if (info.isAbsolute())
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(nome.trimmed());
}

// The picture the converter writes: the picked file's name without its extension, as JPEG,
// in the import's private folder.
QString Jpeg(const QString& pasta, const QString& dicom)
{
    // completeBaseName drops only the last extension: "a.b.dcm" becomes "a.b.jpg". Picks with the
    // same name from different exams therefore share one path.
    return QDir(pasta).filePath(QFileInfo(dicom).completeBaseName() + QStringLiteral(".jpg"));
}

// Runs the converter on one file and waits for its end; true when it ended well.
bool Converte(const QString& conversor, const QString& dicom, const QString& jpeg)
{
    QProcess processo;
    // The converter's error output goes to the application's own error stream, so its reason for
    // failing can be read there.
    processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The arguments go as a list with no shell between, so paths with spaces need no quoting. A
    // converter set in config.ini must understand these dcmtk options: +oj asks for JPEG, +Sxf
    // scales the width by the factor and the height follows.
    processo.start(conversor, {QStringLiteral("+oj"), QStringLiteral("+Sxf"), QStringLiteral("1.5"), dicom, jpeg});
    // The calling thread blocks here, up to two minutes (120000 ms) for the conversion. On timeout
    // the process is killed and waited for, so it is not still running when the QProcess is
    // destroyed.
    if (!processo.waitForStarted() || !processo.waitForFinished(120000)) {
        processo.kill();
        processo.waitForFinished();
        return false;
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
}

}  // namespace WS_UNIDADE
}  // namespace

// Must run before the two Mostra methods and the import, which dereference the frames created
// here.
void TBoletimCirurgico::CriaImagens()
{
    BancoImagens1 = BancoImagensQuadro::Cria(TabImagens);
    BancoImagens1->setObjectName(QStringLiteral("BancoImagens1"));
    (new QVBoxLayout(TabImagens))->addWidget(BancoImagens1);
    BancoImagens2 = BancoImagensQuadro::Cria(TabImagensCirurgicas);
    BancoImagens2->setObjectName(QStringLiteral("BancoImagens2"));
    BitBtn2 = new QPushButton(QStringLiteral("Importar Imagens DICOM"), TabImagensCirurgicas);
    auto* v = new QVBoxLayout(TabImagensCirurgicas);
    v->addWidget(BancoImagens2);
    v->addWidget(BitBtn2, 0, Qt::AlignLeft);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // The file choice is a replaceable function: BitBtn2Click calls whatever is set here and
    // treats an empty answer as nothing chosen.
    EscolheDicom = [this](const QString& pasta) {
        return QFileDialog::getOpenFileName(this, {}, pasta, QStringLiteral("Imagens DICOM (*.dcm)"));
    };
}

// The three document sources are told apart by a prefix in "tipo": attendance 12 of patient 345
// with admission request 7 looks for "cps12", "paciente345" and "sola7".
void TBoletimCirurgico::MostraImagens()
{
    const int codigocps = NotaSala1->field(QStringLiteral("CODIGOINT")).asInteger();
    db::DataSet& imag = *BancoImagens1->Imag;
    if (BancoImagens1->DBGrid4)
        BancoImagens1->DBGrid4->setTitleColor(Dados->CorDBGridTit);
    imag.disableControls();
    try {
        imag.close();
        // This line brings in the tipo1 and tipo2 placeholders, so it has to be set before their
        // values are given below.
        imag.sql().setLine(1, QStringLiteral("where tipo = :tipo or tipo = :tipo1 or tipo = :tipo2"));
        imag.param(QStringLiteral("tipo")).setValue(QStringLiteral("cps") + QString::number(codigocps));
        db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        st.setSql(QStringLiteral("SELECT CODIGOPAC, SOLICITAINTER FROM CPS1 WHERE CODIGOCPS = :CODIGOCPS"));
        st.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
        st.execute();
        QString paciente;
        QVariant solicitacao;
        // With no CPS1 row the patient stays empty and the request null, and only the attendance's
        // key carries a number.
        if (st.next()) {
            paciente = st.value(0).toString();
            solicitacao = st.value(1);
            st.close();
        }
        // A null or zero request becomes a null parameter; in SQL a comparison with null matches
        // no row, so that branch adds nothing.
        imag.param(QStringLiteral("tipo2"))
            .setValue(solicitacao.isNull() || solicitacao.toInt() == 0 ? QVariant()
                                                                        : QVariant(QStringLiteral("sola") + solicitacao.toString()));
        Dados->FixaPaciente(paciente);
        imag.param(QStringLiteral("tipo1")).setValue(QStringLiteral("paciente") + paciente);
        if (imag.database())
            imag.open();
    } catch (...) {
        // The controls are enabled again before the error goes on, or the grid would stay frozen
        // after a failed query.
        imag.enableControls();
        throw;
    }
    imag.enableControls();
}

void TBoletimCirurgico::MostraImagensCirurgicas()
{
    db::DataSet& imag = *BancoImagens2->Imag;
    if (BancoImagens2->DBGrid4)
        BancoImagens2->DBGrid4->setTitleColor(Dados->CorDBGridTit);
    imag.disableControls();
    imag.close();
    // The key uses the surgery's NUMERO, not the attendance's code, so surgery 88 shows only
    // "notasala88" and two surgeries of one attendance keep separate pictures.
    imag.param(QStringLiteral("tipo")).setValue(QStringLiteral("notasala") + NotaSala1->field(QStringLiteral("NUMERO")).asString());
    if (imag.database())
        imag.open();
    imag.enableControls();
}

// Goes through the exam folders of the attendance, asks for one file in each, converts it in a
// temporary folder and hands the picture to the surgery frame, whose dataset receives the row.
void TBoletimCirurgico::BitBtn2Click()
{
    namespace x = WS_UNIDADE;
    const QString conversor = x::Conversor();
    if (conversor.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("O aplicativo dcm2jpg não está instalado. É necessário instalar para importar as "
                                          "imagens"));
        return;
    }
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(QStringLiteral("select dicom.servidor, dicom.caminho from cps6 inner join dicom on (dicom.codigo = cps6.dicom) "
                             "where cps6.codigocps6 = :CODIGOCPS"));
    st.param(QStringLiteral("CODIGOCPS")).setValue(NotaSala1->field(QStringLiteral("CODIGOINT")).value());
    st.execute();
    QList<QString> pastas;
    // Root, server and path are joined as they are, with no separator added, so the stored values
    // must bring their own slashes.
    const QString raiz = IniConfig ? IniConfig->readString(QStringLiteral("main"), QStringLiteral("dicom"), {}) : QString();
    while (st.next())
        pastas << raiz + st.value(0).toString() + st.value(1).toString();
    if (pastas.isEmpty())
        return;
    // The folder and whatever is left in it are deleted when this object goes out of scope, on
    // early exits and exceptions too.
    QTemporaryDir temporaria;
    if (!temporaria.isValid())
        throw db::DataError(QStringLiteral("Não foi possível criar a pasta temporária"));
    db::DataSet& imag = *BancoImagens2->Imag;
    for (const QString& pasta : pastas) {
        // Cancelling the dialog skips this folder only; the next exam is still offered.
        const QString dicom = EscolheDicom ? EscolheDicom(pasta) : QString();
        if (dicom.isEmpty())
            continue;
        const QString jpeg = x::Jpeg(temporaria.path(), dicom);
        // A failed conversion leaves no row: the frame reports the missing picture.
        if (!x::Converte(conversor, dicom, jpeg) || !QFileInfo(jpeg).isFile()) {
            // A partial file may remain after a failed conversion; removing it makes sure the
            // frame finds no picture to load.
            QFile::remove(jpeg);
            BancoImagens2->CarregaFoto(jpeg);
            continue;
        }
        // A current row still without a picture is filled and keeps its name; a new one is
        // appended only when there is no row or the current one already has its image.
        if (imag.isEmpty() || !imag.field(QStringLiteral("IMAGEM")).isNull()) {
            imag.append();
            // The row is named after the exam's file, within the rules of the bank's names.
            QString nome = QFileInfo(dicom).completeBaseName().remove(QLatin1Char('.')).simplified().left(50);
            // Dots are removed and the name cut to 50 characters: "exam.1.2.dcm" gives "exam12". A
            // name left empty falls back to "DICOM".
            imag.field(QStringLiteral("NOME")).setAsString(nome.isEmpty() ? QStringLiteral("DICOM") : nome);
        }
        // Load first, then delete: the steps after this work from Foto, not the file, and a later
        // pick of the same name cannot mistake this JPEG for its own result.
        BancoImagens2->CarregaFoto(jpeg);
        QFile::remove(jpeg);
        if (BancoImagens2->Foto)
            BancoImagens2->ObtemImagem(*BancoImagens2->Foto);
    }
    ui::Dialogs::warning(QStringLiteral("Imagens Importadas"));
}
