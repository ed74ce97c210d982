/*
 * Prints the same prescription twice, side by side on a landscape A4 sheet. The constructor
 * creates the bands and calls criaVia once for each copy, which stores the labels of that copy in
 * its entry of `vias`. Before each print aplicaAjustes reads the document, works out the shared
 * values once and writes them to both copies. The copies share the bands, so a band's height or
 * visibility changes for both together.
 */
#include "consultation/documents/xReceitaA5_2.h"

#include <QDate>
#include <QTime>

#include "printing/prescriptions/xDadosReceita.h"
#include "printing/documents/xPapelImpresso.h"
#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

constexpr qreal kLarguraVia = 128;   // one copy's width in millimetres

}  // namespace WS_UNIDADE
}  // namespace

TReceitaA5_2::TReceitaA5_2(TDados& dados) : dados_(dados)
{
    using report::px;
    title = QStringLiteral("Receituário");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    page.margins = {9, 10, 20, 6};
    const TDados::Conexoes& c = dados.conexoes();
    ReceitaImp = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // The left join keeps a document whose attendance has no plan.
    ReceitaImp->sql().setText(QStringLiteral(
        "SELECT CV.A_NOME AS CONVENIO, I.CODIGOCPS, I.DATA, I.INDICE, I.TEXTO, I.TITULO, I.A_MEDICOS "
        "FROM CPSIMPRESSO I JOIN CPS1 C ON C.CODIGOCPS = I.CODIGOCPS LEFT JOIN CONVENIO CV ON CV.CONVENIO = C.CONVENIO "
        "WHERE I.INDICE = :INDICE"));
    setDataSet(ReceitaImp.get());
    // A page comes out even if the query finds no document.
    printIfEmpty = true;

    Titulo = addBand(report::BandType::PageHeader, px(110));
    Corpo = addBand(report::BandType::Detail, px(51));
    CorpoTexto = Corpo->addChild(px(40));
    w_Rodapex = addBand(report::BandType::Summary, px(147));
    w_Rodape = addBand(report::BandType::PageFooter, px(20));
    // The copies differ only in their left edge; the second must start beyond the 128 mm of the
    // first, or they would overlap.
    criaVia(vias[0], 0, WS_UNIDADE::kLarguraVia);
    criaVia(vias[1], px(496), WS_UNIDADE::kLarguraVia);
    beforePrint = [this](report::Report&, bool&) { aplicaAjustes(); };
}

TReceitaA5_2::~TReceitaA5_2() = default;

// Creates the labels and pictures of one copy in the shared bands. Positions are offsets from `x`,
// so the same code serves both copies. Plain numbers are millimetres, and px() converts the
// measures given in pixels to the same unit.
void TReceitaA5_2::criaVia(Via& v, qreal x, qreal w)
{
    using report::px;
    v.Logo = Titulo->add<report::Picture>(QRectF(x, 0, 24, 16));
    v.Logo->stretch = true;
    v.Logo->keepRatio = true;
    v.Razao = Titulo->addLabel({x + 26, 0, w - 26, 5}, {});
    v.Razao->font = report::font(QStringLiteral("Arial"), 11, report::Bold | report::Italic);
    v.Endereco = Titulo->addLabel({x + 26, 5, w - 26, 4}, {});
    v.Cidade = Titulo->addLabel({x + 26, 9, w - 26, 4}, {});
    v.Telefone = Titulo->addLabel({x + 26, 13, w - 26, 4}, {});
    v.Email = Titulo->addLabel({x + 26, 17, w - 26, 4}, {});
    v.WhatsApp = Titulo->addLabel({x + 26, 21, w - 26, 4}, {});
    // An empty label with a top border serves as the line under the heading.
    Titulo->addLabel({x, 26, w, 0.5}, {})->frame.top = true;
    v.Titulo = Titulo->addLabel({x, 27, w, 6}, QStringLiteral("Receituário"));
    v.Titulo->alignment = Qt::AlignHCenter;
    v.Titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);

    v.Moldura = Corpo->addLabel({x, 0, px(453), px(42)}, {});
    v.NomeTit = Corpo->addLabel({x + 1, 1, px(39), 5}, QStringLiteral("Nome:"));
    v.Nome = Corpo->addLabel({x + 1 + px(39), 1, px(314), 5}, {});
    v.CPSTit = Corpo->addLabel({x + 1, 6, 10, 5}, QStringLiteral("CPS:"));
    v.CPS = Corpo->addLabel({x + 11, 6, px(66), 5}, {});
    v.CidTit = Corpo->addLabel({x + 40, 6, 9, 5}, QStringLiteral("Cid:"));
    v.Cid = Corpo->addLabel({x + 49, 6, 20, 5}, {});
    v.LocalData = Corpo->addLabel({x + 70, 6, w - 70, 5}, {});

    // The text lies in a child band of its own and stretches with its content, while the patient
    // block above keeps its fixed height.
    v.Texto = CorpoTexto->add<report::RichText>(QRectF(x, 0, w, px(38)));
    v.Texto->autoStretch = true;

    // The signature box is 50 wide and centred in the copy: with w = 128 it runs from 39 to 89,
    // around the middle at 64. The rule below it is centred too, from 32 to 96.
    v.Assinatura = w_Rodapex->add<report::Picture>(QRectF(x + w / 2 - 25, 0, 50, 10));
    v.Assinatura->stretch = true;
    v.Assinatura->keepRatio = true;
    v.Regua = w_Rodapex->addLabel({x + w / 4, 11, w / 2, 0.5}, {});
    v.Regua->frame.top = true;
    v.Medico = w_Rodapex->addLabel({x, 12, w, 5}, {});
    v.Conselho = w_Rodapex->addLabel({x, 17, w, 5}, {});
    v.Especialidade = w_Rodapex->addLabel({x, 22, w, 5}, {});
    v.Retorno = w_Rodapex->addLabel({x, 28, w, 5}, {});
    for (auto* l : {v.Medico, v.Conselho, v.Especialidade, v.Retorno})
        l->alignment = Qt::AlignHCenter;

    v.Data = w_Rodape->addLabel({x, 0, 40, 4}, {});
    v.Horario = w_Rodape->addLabel({x + 42, 0, 40, 4}, {});
    v.Usuario = w_Rodape->addLabel({x + 84, 0, w - 84, 4}, {});
    for (auto* l : {v.Data, v.Horario, v.Usuario})
        l->font = report::font(QStringLiteral("Arial"), 6);
}

// Runs before each print and sets again whatever depends on the options, the settings or the
// current rows, because the labels survive from one print to the next. CPS1 must already stand on
// the attendance, since the patient, the plan and the printed codes are taken from it.
void TReceitaA5_2::aplicaAjustes()
{
    namespace d = WS_UNIDADE;
    using report::px;
    TDados& D = dados_;
    if (!ReceitaImp->active())
        ReceitaImp->open();
    db::DataSet& cps1 = *D.CPS1;
    D.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    // The plan data set is optional and is moved only when it is open.
    if (D.Convenio && D.Convenio->active())
        D.Convenio->locate(QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).asInteger());

    // A height of 0 also switches the heading band off.
    Titulo->height = alturaCabecalho;
    Titulo->enabled = alturaCabecalho > 0;
    Corpo->height = comPaciente ? px(51) : 0;
    w_Rodapex->alignToBottom = assinaturaEmbaixo;
    // Without the footer the page footer is switched off and the stamp band shrinks to 48 pixels,
    // whatever alturaRodape says. The band itself remains, so the return line can still be
    // printed.
    const bool semRodape = ValorParametro("SemRodapeA5Duplo") == QLatin1String("S");
    w_Rodape->enabled = !semRodape;
    w_Rodapex->height = semRodape ? px(48) : alturaRodape;
    w_Rodapex->enabled = w_Rodapex->height > 0;
    // The frame around the patient is drawn only if neither of the two settings turns it off.
    const bool moldura = impresso::lerAjustesRelatorio().contornopac != QLatin1String("1") &&
                         ValorParametro("ocultarcaixareceita2") != QLatin1String("S");
    // This company type prints the Cid and leaves out the professional's name, council and
    // speciality.
    const bool militar = D.Empresas->field(QStringLiteral("TIPOEMPRESA")).asString() == QLatin1String("4");

    // The stamp: the document's author, else the user's professional, else the responsible one.
    const int autor = impresso::autorDoImpresso(D, ReceitaImp->field(QStringLiteral("A_MEDICOS")).asInteger());
    const impresso::Prescritor p = impresso::buscaPrescritor(D, autor, impresso::convenioPedeApelido(D));
    QString medico = p.nome;
    QString conselho = impresso::linhaConselho(p.tipoConselho, QStringLiteral(":"), p.conselho, QStringLiteral(" / "),
                                               p.ufConselho);
    QString especialidade = ValorParametro("SEMESPRECEITA") == QLatin1String("S") ? QString() : p.especialidade;
    const bool personalizada =
        BuscaParametroUsuario(QStringLiteral("AssinaturaRecA5Personalizada")) == QLatin1String("S");
    // The user's own three texts replace the professional's as a whole, even where one of them is
    // empty. The signature picture below is still looked up by the author.
    if (personalizada) {
        medico = BuscaParametroUsuario(QStringLiteral("AssinaturaRecA5"));
        conselho = BuscaParametroUsuario(QStringLiteral("Titulo1RecA5"));
        especialidade = BuscaParametroUsuario(QStringLiteral("Titulo2RecA5"));
    }
    QImage assinatura;
    // The picture is loaded only if the user's setting is exactly "N"; the default "S" means no
    // signature. This is the user's value of the key, read apart from the ValorParametro lookup of
    // the same name above.
    if (SGBD && BuscaParametroUsuario(QStringLiteral("SemRodapeA5Duplo"), QStringLiteral("S")) == QLatin1String("N"))
        assinatura = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, autor, kAssinaturaDigitalizada);
    // Stays empty when the option is off, and the label is then disabled in the loop below.
    const QString retorno =
        w_Logico ? impresso::linhaRetorno(D, cps1.field(QStringLiteral("CODIGOPAC")).asInteger(),
                                          impresso::medicoDoUsuario(D), cps1.field(QStringLiteral("A_DATAFAT")).asDate())
                 : QString();

    db::DataSet& emp = *D.Empresas;
    QImage logo;
    // A missing column, a null value or bytes that are no image all leave `logo` null, which later
    // disables the picture.
    if (db::Field* f = emp.findField(QStringLiteral("LOGO")); f && !f->isNull())
        logo = QImage::fromData(f->asBytes());
    // The caller can supply the text itself through textoModelo; otherwise the stored document's
    // text is printed.
    const QByteArray texto = usaModelo ? textoModelo : ReceitaImp->field(QStringLiteral("TEXTO")).asBytes();
    for (Via& v : vias) {
        v.Logo->image = logo;
        v.Razao->caption = emp.field(QStringLiteral("RAZAOSOCIAL")).asString();
        v.Endereco->caption = ComRotulo(QStringLiteral("Endereço: "), impresso::linhaEnderecoEmpresa(D));
        v.Cidade->caption = QStringLiteral("Cidade: ") + emp.field(QStringLiteral("CIDADE")).asString();
        v.Telefone->caption = QStringLiteral("Tel: ") + emp.field(QStringLiteral("TELEFONE")).asString();
        v.Email->caption = QStringLiteral("E-mail: ") + emp.field(QStringLiteral("EMAIL")).asString();
        v.WhatsApp->caption = QStringLiteral("WhatsApp: ") + emp.field(QStringLiteral("FAX")).asString();
        // Hiding these labels does not shrink the band: its height comes from alturaCabecalho
        // alone, so the space at the top can be kept blank.
        for (auto* l : {v.Razao, v.Endereco, v.Cidade, v.Telefone, v.Email, v.WhatsApp, v.Titulo})
            l->enabled = comCabecalho;
        v.Logo->enabled = comCabecalho && !logo.isNull();
        v.Titulo->caption = QStringLiteral("Receituário");

        v.Moldura->frame.setAll(moldura);
        // Without the patient block the frame shrinks to nothing, to match the band height of 0
        // set above.
        v.Moldura->geometry.setSize(comPaciente ? QSizeF(px(453), px(42)) : QSizeF(0, 0));
        for (auto* l : {v.Moldura, v.NomeTit, v.Nome, v.CPSTit, v.CPS, v.LocalData})
            l->enabled = comPaciente;
        v.Nome->caption = D.Paciente->field(QStringLiteral("A_NOME")).asString();
        v.CPS->caption = cps1.field(QStringLiteral("CODIGOCPS")).asString();
        v.Cid->caption = cps1.field(QStringLiteral("A_CID")).asString();
        // The Cid needs both conditions: the company type and a visible patient block.
        v.CidTit->enabled = v.Cid->enabled = militar && comPaciente;
        v.LocalData->caption = linhaData;
        v.Texto->setContent(texto);

        v.Medico->caption = medico;
        v.Conselho->caption = conselho;
        v.Especialidade->caption = especialidade;
        v.Retorno->caption = retorno;
        v.Retorno->enabled = !retorno.isEmpty();
        // Set on each print in both directions, so that a personalised print at 7 points does not
        // leave the next ordinary one small.
        const qreal fonte = personalizada ? 7 : 10;
        v.Conselho->font.setPointSizeF(fonte);
        v.Especialidade->font.setPointSizeF(fonte);
        // The stamp texts go with the footer, and the company type hides them as well; the rule
        // above them depends on the footer alone.
        for (auto* l : {v.Medico, v.Conselho, v.Especialidade})
            l->enabled = !militar && !semRodape;
        v.Regua->enabled = !semRodape;
        v.Assinatura->image = assinatura;
        v.Assinatura->enabled = !assinatura.isNull();

        v.Data->caption = QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        v.Horario->caption = QStringLiteral("Horário: ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
        // The user's name is left blank when there is no Vendedor data set.
        v.Usuario->caption = D.Vendedor ? D.Vendedor->field(QStringLiteral("A_NOME")).asString() : QString();
    }
}
