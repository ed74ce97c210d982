/*
 * Builds the start-up window and shows progress messages in it. The constructor lays out two white
 * panels, one with product data and one with the waiting texts, fills the labels with
 * placeholders, centres the window and lets FormCreate replace the placeholders from the program's
 * version resource. After that, MakeSplash is the one call needed for each start-up step.
 */
#include "core/xSplashForm.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "core/xRecursoVersao.h"

// The constructor does not set this pointer; it stays null until the code that creates the window
// assigns it.
TSplashForm* SplashForm = nullptr;

namespace {

QFrame* painelBranco(QWidget* parent)
{
    auto* painel = new QFrame(parent);
    // A child widget does not paint its own palette background by default, so without this the
    // white set below would not show.
    painel->setAutoFillBackground(true);
    QPalette p = painel->palette();
    p.setColor(QPalette::Window, Qt::white);
    painel->setPalette(p);
    painel->setFrameShape(QFrame::Panel);
    painel->setFrameShadow(QFrame::Sunken);
    return painel;
}

QLabel* rotulo(const QString& texto, QWidget* parent, const char* nome)
{
    auto* label = new QLabel(texto, parent);
    label->setObjectName(QString::fromLatin1(nome));
    return label;
}

}  // namespace

// The window has a fixed size and no title bar or border from the window system; the raised panel
// frame draws its edge.
TSplashForm::TSplashForm(QWidget* parent) : QFrame(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("SplashForm");
    setFixedSize(414, 408);
    // A disabled widget takes no mouse or keyboard input, and its children are disabled with it.
    setEnabled(false);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));   // silver
    setPalette(p);

    QFrame* superior = painelBranco(this);
    Image1 = rotulo({}, superior, "Image1");
    Image1->setFixedWidth(110);
    Image1->setScaledContents(true);
    ProductName = rotulo(QStringLiteral("Sistema"), superior, "ProductName");
    ProductName->setAlignment(Qt::AlignCenter);
    ProductName->setWordWrap(true);
    QFont grande = ProductName->font();
    // Relative to the inherited font: a 9-point default gives a 15-point name.
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    ProductName->setFont(grande);
    CopyRight = rotulo(QStringLiteral("CopyRight"), superior, "CopyRight");
    w_Empresa = rotulo(QStringLiteral("Empresa"), superior, "w_Empresa");
    email = rotulo(QStringLiteral("e-mail"), superior, "email");
    Versao = rotulo(QStringLiteral("Versão"), superior, "Versao");
    Telefone = rotulo(QStringLiteral("Telefone"), superior, "Telefone");
    Fax = rotulo(QStringLiteral("Fax"), superior, "Fax");

    // Created without a parent; addLayout below passes it to layoutSuperior, which then owns it.
    auto* textos = new QVBoxLayout;
    textos->addWidget(ProductName, 1);
    for (QLabel* l : {CopyRight, w_Empresa, email, Versao, Telefone, Fax})
        textos->addWidget(l);
    auto* layoutSuperior = new QHBoxLayout(superior);
    layoutSuperior->addWidget(Image1);
    layoutSuperior->addLayout(textos, 1);

    QFrame* inferior = painelBranco(this);
    Label1 = rotulo(QStringLiteral("Sistema de Atendimento Médico"), inferior, "Label1");
    Label2 = rotulo(QStringLiteral("Aguarde enquanto o sistema é preparado."), inferior, "Label2");
    Label3 = rotulo(QStringLiteral("Abrindo Arquivos... Aguarde"), inferior, "Label3");
    QFont negrito = Label3->font();
    negrito.setBold(true);
    Label3->setFont(negrito);
    auto* layoutInferior = new QVBoxLayout(inferior);
    layoutInferior->addWidget(Label1);
    layoutInferior->addWidget(Label2);
    layoutInferior->addWidget(Label3);

    auto* layout = new QVBoxLayout(this);
    // The stretch factors share the height about 3 to 1 between product data and messages.
    layout->addWidget(superior, 3);
    layout->addWidget(inferior, 1);

    // Without a screen the window keeps its default position. On a 1920x1080 screen at the origin
    // the centres are (959, 539) and (206, 203), so the window goes to (753, 336).
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->geometry().center() - rect().center());

    // Must come after the labels are created, because FormCreate copies their pointers into its
    // table.
    FormCreate();
}

void TSplashForm::FormCreate()
{
    // Without a version resource the placeholder texts stay.
    if (!RecursoVersao::Existe())
        return;
    const struct {
        const char* nome;
        QLabel* label;
        const char* prefixo;
    } valores[] = {
        {"Fileversion", Versao, "Versão: "},   {"Productname", ProductName, ""}, {"Legalcopyright", CopyRight, ""},
        {"CompanyName", w_Empresa, ""},        {"email", email, ""},             {"telefone", Telefone, "Telefone: "},
        {"Fax", Fax, "Fax: "},
    };
    // Each label changes only when its own entry has a value, so one absent entry leaves just that
    // placeholder. A Fileversion of 2.1 shows as "Versão: 2.1".
    for (const auto& v : valores)
        if (const auto valor = RecursoVersao::Valor(QString::fromLatin1(v.nome)))
            v.label->setText(QString::fromUtf8(v.prefixo) + *valor);
}

void TSplashForm::MakeSplash(const QString& Mensagens)
{
    // The text is set before the repaint so that the new step is what gets drawn. Calling show on
    // a window already visible does no harm, so every step can use this same method.
    Label3->setText(Mensagens);
    show();
    repaint();
}
