/*
 * Shows a patient's basic data in one window kept for the run. The data comes by three ways:
 * Preenche copies the caller's texts into the labels, the edit fields are bound to the shared
 * patient dataset, and FormShow loads the photo each time the window appears. The caller therefore
 * fills the labels and positions the patient before showing it. On leaving, the close button posts
 * pending edits, while the other button opens the patient registry.
 */
#include "reception/xPacDados.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "core/xSGBD.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "data/xFotoPaciente.h"
#include "data/xGanchosPrincipal.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"
#include "registry/Pacientes.h"

namespace {

// The window of the run; null before the first use and again after its destruction.
TPacDados* PacDados = nullptr;

QLabel* rotulo(QWidget* dono, const char* nome)
{
    auto* l = new QLabel(dono);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

}  // namespace

TPacDados& TPacDados::Instancia(QWidget* dono)
{
    if (!PacDados) {
        PacDados = new TPacDados(dono);
        // The constructor only lays out the controls; the button's picture and rights and the
        // title colours come from here, so a window built directly with the public constructor
        // needs its own call to FormCreate.
        PacDados->FormCreate();
    }
    return *PacDados;
}

// Returns null when no window exists, without creating one as Instancia does.
TPacDados* TPacDados::Existente()
{
    return PacDados;
}

void TPacDados::Destroi()
{
    delete PacDados;
    PacDados = nullptr;
}

TPacDados::TPacDados(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PacDados"));
    setWindowTitle(QStringLiteral("Informações Básicas do Paciente"));
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QHBoxLayout;
    w_CodigoPacVV = rotulo(this, "w_CodigoPacVV");
    NomePaciente = rotulo(this, "NomePaciente");
    QFont negrito = NomePaciente->font();
    negrito.setBold(true);
    NomePaciente->setFont(negrito);
    titulo->addWidget(w_CodigoPacVV);
    titulo->addWidget(NomePaciente, 1);
    raiz->addLayout(titulo);

    auto* corpo = new QHBoxLayout;
    auto* dados = new QFormLayout;
    Titular = rotulo(this, "Titular");
    Convenio = rotulo(this, "Convenio");
    w_Plano = rotulo(this, "w_Plano");
    Matricula = rotulo(this, "Matricula");
    Nasc = rotulo(this, "Nasc");
    wIdade = rotulo(this, "wIdade");
    Endereco = rotulo(this, "Endereco");
    CidadeUF = rotulo(this, "CidadeUF");
    w_p1 = rotulo(this, "w_p1");
    w_P2 = rotulo(this, "w_P2");
    // Never visible: this label carries the name of the calling form, which FichaPacClick hands
    // over as the place to return to.
    w_VemdaOnde = rotulo(this, "w_VemdaOnde");
    w_VemdaOnde->hide();
    // These fields work directly on the patient dataset, so typing here edits the shared record;
    // Preenche does not touch them.
    Telefone = new ui::DBEdit(Dados->xPaciente, QStringLiteral("TELEFONE"), this);
    Celular = new ui::DBEdit(Dados->xPaciente, QStringLiteral("CELULAR"), this);
    Email = new ui::DBEdit(Dados->xPaciente, QStringLiteral("EMAIL"), this);
    Identidade = new ui::DBEdit(Dados->xPaciente, QStringLiteral("IDENTIDADE"), this);
    Sexo = new ui::DBText(Dados->xPaciente, QStringLiteral("SEXO"), this);
    Sexo->setFont(negrito);
    auto* nasc = new QHBoxLayout;
    nasc->addWidget(Nasc);
    nasc->addWidget(wIdade);
    dados->addRow(QStringLiteral("Titular"), Titular);
    dados->addRow(QStringLiteral("Convênio"), Convenio);
    dados->addRow(QStringLiteral("Plano"), w_Plano);
    dados->addRow(QStringLiteral("Matrícula/CNS"), Matricula);
    dados->addRow(QStringLiteral("Data Nasc."), nasc);
    dados->addRow(QStringLiteral("Endereço"), Endereco);
    dados->addRow(QStringLiteral("Cidade/UF"), CidadeUF);
    dados->addRow(QStringLiteral("Prontuário AMB"), w_p1);
    dados->addRow(QStringLiteral("Prontuário Internamento"), w_P2);
    dados->addRow(QStringLiteral("Telefone"), Telefone);
    dados->addRow(QStringLiteral("Celular"), Celular);
    dados->addRow(QStringLiteral("Email"), Email);
    dados->addRow(QStringLiteral("Doc. Identidade"), Identidade);
    dados->addRow(QStringLiteral("Sexo:"), Sexo);
    corpo->addLayout(dados, 1);
    Foto = rotulo(this, "Foto");
    Foto->setFixedSize(222, 242);
    // The picture is stretched to the fixed box whatever its own proportions.
    Foto->setScaledContents(true);
    corpo->addWidget(Foto);
    raiz->addLayout(corpo);

    auto* botoes = new QHBoxLayout;
    FichaPac = new QPushButton(this);
    FichaPac->setObjectName(QStringLiteral("FichaPac"));
    BitBtn1 = new QPushButton(QStringLiteral("&Fechar Janela"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    botoes->addWidget(FichaPac);
    botoes->addWidget(BitBtn1);
    raiz->addLayout(botoes);
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ui::connect(FichaPac, &QPushButton::clicked, this, [this] { FichaPacClick(); });
}

TPacDados::~TPacDados()
{
    // Covers deletion by a Qt parent, which does not pass through Destroi; without it Instancia
    // would return a dead window. The comparison keeps another instance from clearing the pointer.
    if (PacDados == this)
        PacDados = nullptr;
}

void TPacDados::FormCreate()
{
    FiguraDoBotao(FichaPac, QStringLiteral("Alterar.bmp"));
    FichaPac->setText(QStringLiteral("&Alterar a\nFicha do Paciente"));
    // User 1 keeps the button enabled without a look at the rights; for the others it follows the
    // right to alter. This is decided once, when the window is created.
    if (CodigoUsuarioLogado() != 1)
        FichaPac->setEnabled(DireitosDoAcessoAtual().alterar);
    QPalette p = NomePaciente->palette();
    p.setColor(QPalette::Window, Dados->CorTitulo);
    p.setColor(QPalette::WindowText, Qt::white);
    // A label does not paint its Window colour unless this is on, and the white text would then
    // lack its coloured background.
    NomePaciente->setAutoFillBackground(true);
    NomePaciente->setPalette(p);
}

void TPacDados::Preenche(const TextosInformePaciente& t)
{
    // Every label is overwritten, so nothing of the previous patient remains in the reused window.
    // w_CodigoPacVV is more than display: FichaPacClick reads the patient's number back from it.
    w_CodigoPacVV->setText(t.w_CodigoPacVV);
    NomePaciente->setText(t.NomePaciente);
    Titular->setText(t.Titular);
    Matricula->setText(t.Matricula);
    Nasc->setText(t.Nasc);
    wIdade->setText(t.wIdade);
    Convenio->setText(t.Convenio);
    Endereco->setText(t.Endereco);
    w_Plano->setText(t.w_Plano);
    w_p1->setText(t.w_p1);
    w_P2->setText(t.w_P2);
    CidadeUF->setText(t.CidadeUF);
}

void TPacDados::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Runs at each show, since the window is reused for different patients.
    ui::guarded([this] { FormShow(); });
}

// The photo of the patient the shared dataset stands on; anything short of a picture
// leaves the box empty, never the previous patient's.
void TPacDados::FormShow()
{
    Foto->clear();
    // A null or non-numeric code converts to 0, which ends here with the box already emptied.
    const qint64 codigopac = Dados->Paciente->field(QStringLiteral("CODIGOPAC")).value().toLongLong();
    if (codigopac <= 0)
        return;
    // SGBD may be null, and then null handles are passed instead of reading through it.
    const std::optional<QByteArray> jpeg =
        FotoPaciente(SGBD ? SGBD->Imagens : nullptr, SGBD ? SGBD->TransImagens : nullptr, codigopac);
    QPixmap foto;
    // loadFromData returns false for bytes that are no readable picture, and the box stays empty.
    if (jpeg && !jpeg->isEmpty() && foto.loadFromData(*jpeg))
        Foto->setPixmap(foto);
}

void TPacDados::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape closes with a rejected result and does not post, unlike BitBtn1Click.
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPacDados::BitBtn1Click()
{
    db::DataSet& p = *Dados->Paciente;
    // Posting is tried only while a record is being edited or inserted. If post throws, accept is
    // not reached and the window stays open with the user's changes.
    if (p.state() == db::State::Edit || p.state() == db::State::Insert)
        p.post();
    accept();
}

void TPacDados::FichaPacClick()
{
    // The right is checked again at the click, on the registry form itself; a refusal leaves this
    // window open.
    if (!VerificaAcesso(QStringLiteral("Pacientes"), 0, 0, -1, QStringLiteral("F")))
        return;
    PedidoCadastroPaciente pedido;
    pedido.incluir = false;
    pedido.voltar = w_VemdaOnde->text();
    // toInt gives 0 when the label is empty or holds anything but a number.
    pedido.codigopac = w_CodigoPacVV->text().toInt();
    AbreCad_Pacientes(pedido);
    accept();
}
