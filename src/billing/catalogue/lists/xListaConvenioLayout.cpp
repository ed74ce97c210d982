/*
 * Builds the page that the plan lists share and fills it at print time. The constructor creates
 * the bands, the empty labels and a query without SQL; a derived constructor then supplies the
 * SQL, with a :convenio parameter, and adds its columns through coluna. Prepara opens the query
 * for one plan, fills the header and footer, and renders if there are rows. The query stays open
 * afterwards, until Fecha or the next Prepara closes it.
 */
#include "billing/catalogue/lists/xListaConvenioLayout.h"
#include "billing/catalogue/xTextoDaEmpresa.h"
#include "data/xCorEmpresa.h"

#include <QDateTime>
#include <QImage>

#include "data/xCores.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

QString daEmpresa(const char* coluna)
{
    return TextoDaEmpresa(coluna).trimmed();
}

report::Label* rotulo(report::Band* b, qreal x, qreal y, qreal w, const QString& texto, int tamanho = 8, bool negrito = false)
{
    using report::px;
    // The height follows the font size: size 8 gives a box of 14 px.
    auto* l = b->addLabel(QRectF(px(x), px(y), px(w), px(tamanho + 6)), texto);
    l->font = report::font(QStringLiteral("Arial"), tamanho, negrito ? report::Bold : report::Regular);
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

TListaConvenioLayout::TListaConvenioLayout(const QString& titulo, const QString& identificador)
{
    namespace u = WS_UNIDADE;
    using report::px;
    title = titulo;
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    Query = std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    Query->setObjectName(identificador);

    Cabecalho = addBand(report::BandType::PageHeader, px(100));
    w_Logo = Cabecalho->add<report::Picture>(QRectF(0, 0, px(90), px(60)));
    w_Logo->name = QStringLiteral("w_Logo");
    w_Logo->stretch = true;
    w_Logo->keepRatio = true;
    const char* campos[] = {"RAZAOSOCIAL", "CNPJ", "ENDERECO", "CIDADE", "TELEFONE", "EMAIL"};
    // The first line, the company's name, is larger and bold. Each label is named after its field,
    // such as w_CNPJ, and preencheEmpresa finds it again by that name, so the two lists of names
    // must agree.
    for (int i = 0; i < 6; ++i)
        u::rotulo(Cabecalho, 100, i * 12, 420, {}, i == 0 ? 10 : 7, i == 0)->name = QStringLiteral("w_") + QLatin1String(campos[i]);
    w_Identificador = u::rotulo(Cabecalho, largura() - 130, 0, 130, identificador, 6);
    w_Identificador->name = QStringLiteral("w_Identificador");
    w_Titulo = u::rotulo(Cabecalho, 0, 78, largura(), titulo, 11, true);
    w_Titulo->name = QStringLiteral("w_Titulo");

    CabecalhoColunas = addBand(report::BandType::ColumnHeader, px(16));
    Detalhe = addBand(report::BandType::Detail, px(14));

    w_Rodape = addBand(report::BandType::PageFooter, px(30));
    w_Rodape3 = u::rotulo(w_Rodape, 0, 2, 120, {}, 7);
    w_Rodape4 = u::rotulo(w_Rodape, 125, 2, 100, {}, 7);
    w_Rodape5 = u::rotulo(w_Rodape, 230, 2, 80, {}, 7);
    w_Rodape6 = u::rotulo(w_Rodape, 315, 2, largura() - 315, {}, 7);
    w_Rodape1 = u::rotulo(w_Rodape, 0, 15, largura() / 2, {}, 7);
    w_Rodape2 = u::rotulo(w_Rodape, largura() / 2, 15, largura() / 2, {}, 7);
    const char* nomes[] = {"w_Rodape1", "w_Rodape2", "w_Rodape3", "w_Rodape4", "w_Rodape5", "w_Rodape6"};
    report::Label* rodapes[] = {w_Rodape1, w_Rodape2, w_Rodape3, w_Rodape4, w_Rodape5, w_Rodape6};
    for (int i = 0; i < 6; ++i)
        rodapes[i]->name = QString::fromLatin1(nomes[i]);
    // The page number changes during rendering, so it is written as each page starts; the other
    // footer texts are set once per run.
    onStartPage = [this](report::Report&) { w_Rodape5->caption = QStringLiteral("Página: ") + QString::number(pageNumber()); };
    bandasColoridas = {w_Rodape};
    setDataSet(Query.get());
}

TListaConvenioLayout::~TListaConvenioLayout() = default;

qreal TListaConvenioLayout::largura() const
{
    // The page width expressed in the px units the layout code uses, so that px(largura()) spans
    // the whole content area. It depends on the paper and margins, which is why the constructor
    // sets those before placing any control.
    return page.contentWidth() / report::px(1);
}

report::TextControl* TListaConvenioLayout::coluna(const QString& titulo, const char* campo, qreal x, qreal w)
{
    using report::px;
    WS_UNIDADE::rotulo(CabecalhoColunas, x, 2, w, titulo, 8, true);
    // The control takes the field's name as its own.
    auto* t = Detalhe->add<report::DataText>(QRectF(px(x), 0, px(w), px(13)), Query.get(), QString::fromLatin1(campo));
    t->name = QString::fromLatin1(campo);
    t->font = report::font(QStringLiteral("Arial"), 7);
    return t;
}

void TListaConvenioLayout::preencheEmpresa()
{
    namespace u = WS_UNIDADE;
    // Captions and names are paired by position, so an entry added or moved here needs the same
    // change in the list of names below.
    const QString campos[] = {u::daEmpresa("RAZAOSOCIAL"), QStringLiteral("CNPJ: ") + u::daEmpresa("CNPJ"),
                              u::daEmpresa("ENDERECO") + QStringLiteral(" - ") + u::daEmpresa("BAIRRO"),
                              u::daEmpresa("CIDADE") + QStringLiteral("/") + u::daEmpresa("UF"),
                              QStringLiteral("Fone: ") + u::daEmpresa("TELEFONE"), u::daEmpresa("EMAIL")};
    const char* nomes[] = {"RAZAOSOCIAL", "CNPJ", "ENDERECO", "CIDADE", "TELEFONE", "EMAIL"};
    for (int i = 0; i < 6; ++i)
        if (auto* l = dynamic_cast<report::Label*>(Cabecalho->control(QStringLiteral("w_") + QLatin1String(nomes[i]))))
            l->caption = campos[i];
    // Cleared first, so that a logo from an earlier run does not remain when there is no company
    // row or no LOGO field.
    w_Logo->image = QImage();
    if (Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        if (db::Field* f = Dados->Empresas->findField(QStringLiteral("LOGO")))
            w_Logo->image = QImage::fromData(f->asBytes());
    const QDateTime agora = QDateTime::currentDateTime();
    w_Rodape3->caption = QStringLiteral("Data: ") + agora.toString(QStringLiteral("dd/MM/yyyy"));
    w_Rodape4->caption = QStringLiteral("Horário: ") + agora.toString(QStringLiteral("HH:mm:ss"));
    w_Rodape6->caption = Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty()
                             ? Dados->Vendedor->field(QStringLiteral("A_NOME")).asString()
                             : QString();
    // The company's report colour: a number, as the company form stores it.
    const CorDaEmpresa guardada = LeCorDaEmpresa("CORRELATORIO");
    // With no colour stored, the bands and controls keep the colours they already have.
    if (!guardada.vazia()) {
        if (guardada.invalida())
            ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(guardada.texto));
        const QColor cor = *guardada.cor;
        // Derived classes add to both lists in their constructors; a control missing from them
        // keeps its own background.
        for (report::Band* b : bandasColoridas)
            b->color = cor;
        for (report::TextControl* c : controlesColoridos)
            c->background = cor;
    }
}

bool TListaConvenioLayout::Prepara(int convenio, const QString& rodape1, const QString& rodape2)
{
    // Closing first lets the same report be used again for another plan. The hook runs before the
    // plan is bound and the query opened, because it may still change the lines of the SQL.
    Query->close();
    antesDeAbrir();
    Query->param(QStringLiteral("convenio")).setValue(convenio);
    Query->open();
    w_Rodape1->caption = rodape1;
    w_Rodape2->caption = rodape2;
    preencheEmpresa();
    // The header, footer and colours are already filled at this point, but nothing is rendered for
    // an empty list.
    if (Query->isEmpty())
        return false;
    render();
    return true;
}

void TListaConvenioLayout::Fecha()
{
    Query->close();
}
