// The patient's photograph beside the record, the webcam capture, the scanned documents
// of the page "Documentos - F9" (the image bank frame), the fingerprint enrolment and
// the search of a patient by fingerprint.
#include "registry/Pacientes.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include "core/xSGBD.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "data/xFotoPaciente.h"
#include "data/xFotografia.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "registry/xFormFinger.h"

namespace {
namespace WS_UNIDADE {

// Gives the current patient's code as text, or an empty string when the data module is absent or
// the dataset is closed or empty. The callers below take the empty string as "no patient" and test
// it before converting to a number.
QString chaveAtual()
{
    db::DataSet* p = Dados ? Dados->Paciente : nullptr;
    if (!p || !p->active() || p->isEmpty())
        return {};
    return p->field(QStringLiteral("CODIGOPAC")).asString();
}

const QString kAvisoInclusao = QStringLiteral("É necessário primeiro Gravar o Cadastro para acessar as imagens");

}  // namespace WS_UNIDADE
}  // namespace

// Rewrites the captions of the frame's document menu so each kind has its own shortcut letter; the
// nine letters are all different. The comparison ignores any "&" already present, and entries not
// in the table keep their text. "LAUDOS" is also reworded, to "&LAUDO".
void TCad_Pacientes::criaFoto()
{
    // The document kinds of a patient, with the keys the front desk knows them by.
    static const std::pair<const char*, const char*> tipos[] = {
        {"CONTA MEDICA", "&CONTA MEDICA"},
        {"SOLICITACAO MEDICA", "&SOLICITACAO MEDICA"},
        {"AUTORIZACAO", "&AUTORIZACAO"},
        {"GUIA DO CONVENIO", "&GUIA DO CONVENIO"},
        {"NOTA FISCAL", "&NOTA FISCAL"},
        {"LAUDOS", "&LAUDO"},
        {"CONTROLE DE FISIOTERAPIA", "CONTROLE DE &FISIOTERAPIA"},
        {"COMPROVANTE PAGAMENTO", "COMPROVANTE &PAGAMENTO"},
        {"ELEGIBILIDADE", "&ELEGIBILIDADE"},
    };
    auto* menu = BancoImagensPac ? BancoImagensPac->findChild<QMenu*>(QStringLiteral("PopupTipos")) : nullptr;
    if (!menu)
        return;
    for (QAction* a : menu->actions()) {
        const QString texto = QString(a->text()).remove(QLatin1Char('&'));
        for (const auto& [antes, depois] : tipos)
            if (texto == QLatin1String(antes))
                a->setText(QString::fromUtf8(depois));
    }
}

// Shows the current patient's photograph. fotoDe_ remembers whose picture was last requested, so
// repeated calls for the same patient skip the database unless forca is set.
void TCad_Pacientes::CarregaFoto(bool forca)
{
    const QString chave = WS_UNIDADE::chaveAtual();
    if (!forca && chave == fotoDe_)
        return;
    // Recorded before loading, so a patient without a photograph is also looked up only once.
    fotoDe_ = chave;
    if (chave.isEmpty() || incluindo()) {
        Foto->clear();
        return;
    }
    const std::optional<QByteArray> jpeg =
        FotoPaciente(SGBD ? SGBD->Imagens : nullptr, SGBD ? SGBD->TransImagens : nullptr, chave.toLongLong());
    if (!jpeg || jpeg->isEmpty()) {
        Foto->clear();
        return;
    }
    QImage imagem;
    // A picture that cannot be read leaves the box as it was.
    if (!imagem.loadFromData(*jpeg))
        return;
    Foto->setPixmap(QPixmap::fromImage(imagem).scaled(Foto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Takes a new photograph for a stored patient. Pending changes are saved first, and the code is
// read only after that, because the picture is filed under it.
void TCad_Pacientes::FotografarClick()
{
    if (!Fotografia().Abre)
        return;
    if (editando() || incluindo())
        ActGravar();   // a rule's refusal stops here with its own message
    const QString chave = WS_UNIDADE::chaveAtual();
    if (chave.isEmpty())
        return;
    Fotografia().Abre(this, TipoImagemPaciente(chave.toLongLong()), true);
    // The patient is still the same, so without forcing, CarregaFoto would return early and keep
    // the old picture.
    CarregaFoto(true);
}

// Opens the patient's photograph in the image bank page, and starts the scanner at once if the
// frame is left inserting a new image.
void TCad_Pacientes::FotoDblClick()
{
    PageControl1->setCurrentWidget(Imagens);
    if (incluindo())
        return;   // the page's entry warned and went back to "Dados"
    const QString chave = WS_UNIDADE::chaveAtual();
    if (chave.isEmpty() || !BancoImagensPac || !FabricaBancoImagensQuadro())
        return;
    BancoImagensPac->AbreImagens(TipoImagemPaciente(chave.toLongLong()));
    BancoImagensPac->FOTO1();
    if (BancoImagensPac->Imag->state() == db::State::Insert)
        BancoImagensPac->ScannerClick();
}

// Closes the previous images first, so those of another patient do not stay on view. A patient
// still being inserted is sent back to the first page with a warning.
void TCad_Pacientes::ImagensEnter()
{
    if (BancoImagensPac && BancoImagensPac->Imag)
        BancoImagensPac->Imag->close();
    if (incluindo()) {
        ui::Dialogs::warning(WS_UNIDADE::kAvisoInclusao);
        PageControl1->setCurrentWidget(Tela1);
        return;
    }
    AtualizaImagens();
    if (BancoImagensPac)
        BancoImagensPac->setFocus();
}

void TCad_Pacientes::AtualizaImagens()
{
    const QString chave = WS_UNIDADE::chaveAtual();
    if (chave.isEmpty() || !BancoImagensPac || !FabricaBancoImagensQuadro())
        return;
    // Repainting is held back while the images load, so the frame is redrawn once at the end.
    BancoImagensPac->setUpdatesEnabled(false);
    BancoImagensPac->AbreImagens(TipoImagemPaciente(chave.toLongLong()));
    BancoImagensPac->setUpdatesEnabled(true);
}

void TCad_Pacientes::sbDigitalClick()
{
    const QString chave = WS_UNIDADE::chaveAtual();
    if (chave.isEmpty())
        return;
    // The form is created on first use and kept, so the patient and table must be set again on
    // each call, before Atualiza.
    if (!FormFinger)
        FormFinger = new TFormFinger(this);
    FormFinger->Registro = chave;
    FormFinger->Tabela = QStringLiteral("PACIENTE");
    FormFinger->Atualiza();
    ui::Modal::exec(*FormFinger);
}

// Finds a patient by fingerprint and moves the form to him. The reader's answer must be a positive
// whole number; any other text counts as no match and leaves the form where it was.
void TCad_Pacientes::IdentificaPorDigital()
{
    const QString resposta = ExecutaLeitorBiometrico(QStringLiteral("0"), QStringLiteral("PACIENTE"), QStringLiteral("0"));
    bool ok = false;
    const int codigo = resposta.toInt(&ok);
    if (!ok || codigo <= 0)
        return;
    db::DataSet linha(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The number read is the code of a FINGER row, not of a patient; VINCULACAO holds the
    // patient's code. The TABELA filter leaves out prints enrolled for other tables.
    linha.sql().setLines({QStringLiteral("SELECT VINCULACAO FROM FINGER WHERE CODIGO = :CODIGO AND TABELA = 'PACIENTE'")});
    linha.param(QStringLiteral("CODIGO")).setValue(codigo);
    linha.open();
    if (linha.isEmpty())
        return;
    const qint64 paciente = qint64(linha.field(QStringLiteral("VINCULACAO")).asFloat());
    if (paciente > 0) {
        Dados->FixaPaciente(QString::number(paciente));
        depoisDeNavegar();
    }
}
