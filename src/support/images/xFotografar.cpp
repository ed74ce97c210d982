/*
 * Takes one webcam photograph in a modal form and inserts it as a JPEG row in IMAGENS, returning
 * the new key. Abre resets the state of the showing, the show event runs the handler of btnligar,
 * and btn3 passes SalvaFoto to capturaPose. done() then runs FormClose, which saves changed
 * settings to config.ini and closes the dataset before the dialog ends. CriaFotografar hands out a
 * single instance, so what one showing leaves in the members must be reset by the next Abre.
 */
#include "support/images/xFotografar.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QTimer>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Transaction.h"
#include "platform/devices/Webcam.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "platform/util/IniFile.h"

TFotografar* Fotografar = nullptr;

TFotografar& CriaFotografar(db::Database* banco, db::Transaction* transacao, const QString& pastaPrograma)
{
    // The arguments count only for the call that creates the form; later calls return the existing
    // one whatever they pass.
    if (!Fotografar)
        Fotografar = new TFotografar(banco, transacao, pastaPrograma);
    return *Fotografar;
}

void DestroiFotografar()
{
    delete Fotografar;
    Fotografar = nullptr;
}

TFotografar::TFotografar(db::Database* banco, db::Transaction* transacao, const QString& pastaPrograma,
                         QWidget* parent)
    : TFotografarBase(parent), Imagens(new db::DataSet(banco, transacao, this))
{
    setObjectName(QStringLiteral("Fotografar"));
    setWindowTitle(QStringLiteral("Fotografia"));
    const QString pasta = pastaPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : pastaPrograma;
    config_ = QDir(pasta).filePath(QStringLiteral("config.ini"));

    Imagens->sql().setLines({QStringLiteral("select * from IMAGENS"), QStringLiteral("where tipo = '0'")});
    Imagens->insertSql().setLines(
        {QStringLiteral("INSERT INTO IMAGENS (TIPO, NOME, IMAGEM, ARQUIVO, USER1, DATA1, DATA, EXTENSAO)"),
         QStringLiteral("VALUES (:TIPO, :NOME, :IMAGEM, :ARQUIVO, :USER1, :DATA1, :DATA, :EXTENSAO)"),
         // The server draws the key; the caller gets the one of this insert.
         QStringLiteral("RETURNING NUMERO")});
    Imagens->setUpdateTable(QStringLiteral("IMAGENS"), QStringLiteral("NUMERO"));
    // Commits as soon as the row is posted, so a stored photo does not wait for the caller to
    // commit.
    Imagens->afterPost = [](db::DataSet& ds) {
        if (db::Transaction* tr = ds.transaction())
            tr->commitWork();
    };

    Preview = new QLabel(this);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->setFixedSize(329, 256);
    Preview->setAlignment(Qt::AlignCenter);
    Preview->setFrameShape(QFrame::Box);
    trckbr1->setValue(100);
    edt2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edt2));
    // Keeps Enter in the quality box from pressing one of these buttons.
    for (QPushButton* b : {btnligar, btndesligar, btn2, btn3})
        b->setAutoDefault(false);

    auto* lado = new QGridLayout;
    lado->addWidget(new QLabel(QStringLiteral("Webcam Status:"), this), 0, 0);
    lado->addWidget(lbl_camstatus, 0, 1);
    lado->addWidget(new QLabel(QStringLiteral("Dispositivos:"), this), 1, 0, 1, 2);
    lado->addWidget(cbb1, 2, 0, 1, 2);
    lado->addWidget(btnligar, 3, 0);
    lado->addWidget(btndesligar, 3, 1);
    lado->addWidget(btn2, 4, 0, 1, 2);
    lado->addWidget(new QLabel(QStringLiteral("Qualidade das imagens JPG:"), this), 5, 0, 1, 2);
    lado->addWidget(trckbr1, 6, 0);
    lado->addWidget(edt2, 6, 1);
    lado->addWidget(CheckBoxTelaAberta, 7, 0, 1, 2);
    lado->addWidget(btn3, 8, 0, 1, 2);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Preview);
    layout->addLayout(lado);

    ui::connect(btn3, &QPushButton::clicked, this, [this] { btn3Click(); });
    // The slider and the box mirror each other. setText does not emit textEdited, so this
    // direction does not come back through the handler below; the comparison avoids rewriting
    // equal text.
    ui::connect(trckbr1, &QSlider::valueChanged, this, [this](int v) {
        if (edt2->text() != QString::number(v))
            edt2->setText(QString::number(v));
    });
    // Typing "07" moves the slider from another position to 7, whose handler then rewrites the box
    // as "7". An empty box does not convert and leaves the slider where it was.
    ui::connect(edt2, &QLineEdit::textEdited, this, [this](const QString& t) {
        bool ok = false;
        const int v = t.toInt(&ok);
        if (ok && v != trckbr1->value())
            trckbr1->setValue(v);
    });
    ligaQuadro(Preview);

    const util::IniFile ini(config_);
    qualidadeGuardada_ = ini.readString(QStringLiteral("Config"), QStringLiteral("JPGQuality"), QStringLiteral("100"));
    edt2->setText(qualidadeGuardada_);
    trckbr1->setValue(qualidadeGuardada_.toInt());
    timerExec_ = ini.readInteger(QStringLiteral("Config"), QStringLiteral("TimerExec"), 1);
    dispositivoGuardado_ = ini.readString(QStringLiteral("WEBCAM"), QStringLiteral("Device"));
    listaDispositivos(dispositivoGuardado_);
}

TFotografar::~TFotografar() = default;

int TFotografar::Abre(const QString& indiceImagens, bool fotoPaciente)
{
    // Every caller says which photo it takes: a patient photo never follows an exam's.
    IndiceImagens = indiceImagens;
    primeiraVez = true;
    xtipopaciente = fotoPaciente ? QStringLiteral("S") : QString();
    numeroGuardado_ = 0;
    if (CheckBoxTelaAberta->isChecked()) {
        btn2Click();
        Timer1->start();
    }
    // The modal call returns only once the form has closed, so numeroGuardado_ is final when it is
    // returned.
    ui::Modal::exec(*this);
    return numeroGuardado_;
}

void TFotografar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::guarded([this] { FormActivate(); });
}

void TFotografar::FormActivate()
{
    btnligarClick();
}

void TFotografar::btn3Click()
{
    capturaPose([this] { SalvaFoto(); });
}

void TFotografar::SalvaFoto()
{
    aoVivo_ = false;
    const QString nome = xtipopaciente == QLatin1String("S") ? QStringLiteral("FOTO") : QStringLiteral("FOTOEXAME");
    bool ok = false;
    const int qualidade = edt2->text().toInt(&ok);
    // The validator lets an empty box through, so it is caught here.
    if (!ok)
        throw db::DataError(QStringLiteral("'%1' não é um valor inteiro válido").arg(edt2->text()));
    // Encoded before the dataset is touched, so a missing or unencodable frame leaves no
    // half-filled row behind.
    QByteArray jpeg;
    QBuffer saida(&jpeg);
    saida.open(QIODevice::WriteOnly);
    if (fVideoBitmap.isNull() || !fVideoBitmap.save(&saida, "JPEG", qualidade))
        throw db::DataError(QStringLiteral("A câmera não entregou nenhuma imagem"));

    if (!Imagens->active())
        Imagens->open();
    // One row per showing: the flag drops before the insert, so a further pose in the same showing
    // only encodes the frame and closes the dataset again.
    if (primeiraVez) {
        primeiraVez = false;
        const QDateTime agora = QDateTime::currentDateTime();
        Imagens->append();
        Imagens->field(QStringLiteral("TIPO")).setValue(IndiceImagens);
        Imagens->field(QStringLiteral("NOME")).setValue(nome);
        Imagens->field(QStringLiteral("USER1")).setValue(Dados ? Dados->UsuarioLogado() : 0);
        Imagens->field(QStringLiteral("ARQUIVO")).setValue(QStringLiteral("Fotografia"));
        Imagens->field(QStringLiteral("DATA1")).setValue(agora);
        Imagens->field(QStringLiteral("DATA")).setValue(agora);
        Imagens->field(QStringLiteral("EXTENSAO")).setValue(QStringLiteral("JPG"));
        Imagens->field(QStringLiteral("IMAGEM")).setValue(jpeg);
        Imagens->post();
        // Read between post and close: the key comes from the insert's RETURNING NUMERO and must
        // be taken before the dataset closes.
        numeroGuardado_ = Imagens->field(QStringLiteral("NUMERO")).asInteger();
    }
    Imagens->close();
}

void TFotografar::FormClose()
{
    if (btndesligar->isEnabled())
        btndesligarClick();
    Timer1->stop();
    util::IniFile ini(config_);
    // config.ini is written only for values that changed. The remembered copies follow the write,
    // because the same form is shown again and compares against them at its next closing.
    if (edt2->text() != qualidadeGuardada_) {
        ini.writeString(QStringLiteral("Config"), QStringLiteral("JPGQuality"), edt2->text());
        qualidadeGuardada_ = edt2->text();
    }
    // With no device selected the stored name is kept.
    if (cbb1->currentIndex() >= 0 && cbb1->currentText() != dispositivoGuardado_) {
        ini.writeString(QStringLiteral("WEBCAM"), QStringLiteral("Device"), cbb1->currentText());
        dispositivoGuardado_ = cbb1->currentText();
    }
    Imagens->close();
}

void TFotografar::done(int resultado)
{
    // accept(), reject(), Escape and the window's close button all end in done(), so the clean-up
    // belongs here rather than in one button's handler.
    ui::guarded([this] { FormClose(); });
    QDialog::done(resultado);
}
