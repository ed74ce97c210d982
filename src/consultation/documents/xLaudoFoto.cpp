/*
 * Prints a report document with photos, in a layout of four picture boxes or one of six, both
 * built on a shared base. The constructors lay out the bands once and leave the data labels empty.
 * Before each print, prepara must load the document by its INDICE and hand the images to the
 * boxes; the beforePrint hook then fills the labels from the current CPS1 record, the patient and
 * the author. The datasets reached through TDados are shared with the rest of the program, so the
 * captions follow wherever those stand at print time.
 */
#include "consultation/documents/xLaudoFoto.h"

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/prescriptions/xDadosReceita.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/DataRichText.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"

// The value of caixas only reserves room in Fotos; the derived constructor has to create the boxes
// and append them.
TLaudoFoto::TLaudoFoto(TDados& dados, int caixas) : dados_(dados)
{
    const TDados::Conexoes& c = dados.conexoes();
    Laudo = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    Laudo->sql().setText(QStringLiteral("SELECT A_MEDICOS, TEXTO, TITULO FROM CPSIMPRESSO WHERE INDICE = :INDICE"));
    setDataSet(Laudo.get());
    page.setPaper(report::Paper::A4);
    Fotos.reserve(caixas);
    // The hook runs at print time, when the derived constructor has already made the labels it
    // fills. It captures this, so the object must stay at its address.
    beforePrint = [this](report::Report&, bool&) { antesDeImprimir(); };
}

TLaudoFoto::~TLaudoFoto() = default;

// Places the patient block with its top left corner at x, y. Each value starts 22 to the right of
// its title: with x = 2 and y = 28, "Idade:" sits at 57, 40 and its value at 79, 40.
void TLaudoFoto::criaPaciente(report::Band& banda, qreal x, qreal y)
{
    auto par = [&](qreal dx, qreal dy, qreal largura, const char* titulo) {
        banda.addLabel({x + dx, y + dy, 22, 5}, QString::fromUtf8(titulo));
        return banda.addLabel({x + dx + 22, y + dy, largura, 5}, {});
    };
    QRLNome = par(0, 0, 120, "Nome:");
    QRLCPS = par(145, 0, 20, "CPS:");
    QRLMatricula = par(0, 6, 50, "Matricula:");
    QRLConvenio = par(75, 6, 80, "Convênio:");
    QRLNasc = par(0, 12, 30, "Nasc:");
    QRLIdade = par(55, 12, 40, "Idade:");
    QRLSexo = par(120, 12, 20, "Sexo:");
}

// Measures the page's content width, so the margins must be set before this is called. The line
// above the names is half that width and centred, starting at a quarter of it.
void TLaudoFoto::criaRodape(qreal altura)
{
    const qreal w = page.contentWidth();
    QRBandRodape = addBand(report::BandType::PageFooter, report::px(altura));
    QRBandRodape->addLabel({w / 4, 2, w / 2, 1}, {})->frame.top = true;
    QRLMedico = QRBandRodape->addLabel({0, 4, w, 5}, {});
    QRLConselho = QRBandRodape->addLabel({0, 9, w, 5}, {});
    QRLEspecialidade = QRBandRodape->addLabel({0, 14, w, 5}, {});
    QRLCidadeData = QRBandRodape->addLabel({0, 20, w, 5}, {});
    for (auto* l : {QRLMedico, QRLConselho, QRLEspecialidade, QRLCidadeData})
        l->alignment = Qt::AlignHCenter;
}

// Closing first makes the query run again with the new INDICE. Images go to boxes by position: two
// images in a four-box layout leave the last two boxes disabled, images beyond the last box are
// ignored, and a null image leaves its own place empty without shifting the others.
void TLaudoFoto::prepara(int indice, const QList<QImage>& fotos)
{
    Laudo->close();
    Laudo->param(QStringLiteral("INDICE")).setValue(indice);
    Laudo->open();
    for (int i = 0; i < Fotos.size(); ++i) {
        report::Picture* caixa = Fotos[i];
        // The report can be printed again, so the previous document's photo must go before the
        // test below.
        caixa->clear();
        if (i < fotos.size() && !fotos[i].isNull())
            caixa->image = fotos[i];
        caixa->enabled = !caixa->image.isNull();
    }
}

// Needs Laudo open, which prepara does, because the author is looked up from its A_MEDICOS.
void TLaudoFoto::antesDeImprimir()
{
    TDados& D = dados_;
    // Some captions below are set only when a record is found; without this they would keep the
    // previous patient's values.
    for (auto* l : {QRLMedico, QRLConselho, QRLEspecialidade, QRLCidadeData, QRLNome, QRLCPS, QRLMatricula,
                    QRLConvenio, QRLNasc, QRLIdade, QRLSexo})
        l->caption.clear();
    db::DataSet& cps1 = *D.CPS1;
    // Comes before the reads of Paciente, whose name, birth date and sex must belong to this
    // attendance.
    D.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    db::DataSet& pac = *D.Paciente;
    const QDate nasc = pac.field(QStringLiteral("NASC")).asDate();
    const QDate atendimento = cps1.field(QStringLiteral("A_DATAFAT")).asDate();
    QRLNome->caption = pac.field(QStringLiteral("A_NOME")).asString();
    QRLCPS->caption = cps1.field(QStringLiteral("CODIGOCPS")).asString();
    QRLMatricula->caption = cps1.field(QStringLiteral("MATRICULA")).asString();
    // The plan's name stays blank when the dataset is closed or has no such code. A successful
    // locate moves the shared dataset's current row.
    if (D.Convenio && D.Convenio->active() &&
        D.Convenio->locate(QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).asInteger()))
        QRLConvenio->caption = D.Convenio->field(QStringLiteral("A_NOME")).asString();
    QRLNasc->caption = nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // The age is worked out from the attendance date, not today's, so a later reprint does not
    // make the patient older.
    QRLIdade->caption = nasc.isValid() && atendimento.isValid() ? IdadeImpressao(atendimento, nasc) : QString();
    QRLSexo->caption = pac.field(QStringLiteral("SEXO")).asString();

    const int autor = impresso::autorDoImpresso(D, Laudo->field(QStringLiteral("A_MEDICOS")).asInteger());
    const impresso::Prescritor p = impresso::buscaPrescritor(D, autor, impresso::convenioPedeApelido(D));
    // When no prescriber is found, the three lines stay blank and the city and date still print.
    if (p.achado) {
        QRLMedico->caption = p.nome;
        QRLConselho->caption = impresso::linhaConselho(p.tipoConselho, QStringLiteral(" "), p.conselho,
                                                       QStringLiteral(" / "), p.ufConselho);
        QRLEspecialidade->caption = p.especialidade;
    }
    QRLCidadeData->caption = D.Empresas->field(QStringLiteral("CIDADE")).asString() + QStringLiteral(", ") +
                             (atendimento.isValid() ? atendimento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

TImpLaudoFoto::TImpLaudoFoto(TDados& dados) : TLaudoFoto(dados, 4)
{
    using report::px;
    title = QStringLiteral("Laudo com Fotos");
    // Set before contentWidth is read, since the title frame and the footer are sized from it.
    page.margins = {15, 10, 15, 12};
    const qreal w = page.contentWidth();
    report::Band* titulo = addBand(report::BandType::Title, px(165));
    titulo->addLabel({0, 0, 24, 4}, QStringLiteral(" Paciente "));
    titulo->addLabel({0, 4, w, 26}, {})->frame.setAll(true);
    criaPaciente(*titulo, 2, 7);
    QRBandFotos = addBand(report::BandType::Summary, px(575));
    QRBandFotos->alignToBottom = true;
    const qreal lf = px(325), af = px(240);
    for (int i = 0; i < 4; ++i) {
        // The remainder gives the column and the quotient the row: i = 3 falls in column 1, row 1,
        // at lf + 4, af + 4.
        auto* f = QRBandFotos->add<report::Picture>(QRectF((i % 2) * (lf + 4), (i / 2) * (af + 4), lf, af));
        f->stretch = true;
        f->keepRatio = true;
        // The order of appending is the order in which prepara deals out the images.
        Fotos << f;
    }
    criaRodape(117);
}

TImpLaudoFoto1::TImpLaudoFoto1(TDados& dados) : TLaudoFoto(dados, 6)
{
    using report::px;
    title = QStringLiteral("Laudo com Fotos - 6");
    page.margins = {5, 5, 12, 5};
    const qreal w = page.contentWidth();
    const TDados::Conexoes& c = dados.conexoes();
    Solicitante = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // The requesting doctor is found by state and number together, as the same number can exist in
    // more than one state.
    Solicitante->sql().setText(
        QStringLiteral("SELECT NOME, CREMEB, UF FROM MEDICOSOLICITANTE WHERE UF = :UF AND CREMEB = :CREMEB"));

    report::Band* cabeca = addBand(report::BandType::PageHeader, px(198));
    QRLRazao = cabeca->addLabel({40, 0, w - 40, 6}, {});
    QRLRazao->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    QRLEndereco = cabeca->addLabel({40, 6, w - 40, 4}, {});
    QRLCidade = cabeca->addLabel({40, 10, w - 40, 4}, {});
    QRLCnpj = cabeca->addLabel({40, 14, w - 40, 4}, {});
    QRLTelefone = cabeca->addLabel({40, 18, w - 40, 4}, {});
    QRLEmail = cabeca->addLabel({40, 22, w - 40, 4}, {});
    cabeca->addLabel({0, 27, w, 23}, {})->frame.setAll(true);
    criaPaciente(*cabeca, 2, 28);
    // Lines up under the "CPS:" pair of criaPaciente, which uses the same 145 and 167 offsets one
    // row above.
    cabeca->addLabel({2 + 145, 34, 22, 5}, QStringLiteral("Prontuário"));
    QRLProntuario = cabeca->addLabel({2 + 167, 34, 20, 5}, {});
    cabeca->addLabel({2, 45, 22, 5}, QStringLiteral("Solicitante"));
    cabeca->addLabel({26, 45, 12, 5}, QStringLiteral("Dr(a):"));
    QRLSolicitante = cabeca->addLabel({38, 45, 80, 5}, {});
    cabeca->addLabel({120, 45, 10, 5}, QStringLiteral("CRM:"));
    QRLCrmSolicitante = cabeca->addLabel({130, 45, 22, 5}, {});
    cabeca->addLabel({154, 45, 16, 5}, QStringLiteral("UF CRM:"));
    QRLUfSolicitante = cabeca->addLabel({170, 45, 10, 5}, {});

    report::Band* detalhe = addBand(report::BandType::Detail, px(60));
    QRLTitulo = detalhe->addLabel({0, 0, w, px(28)}, {});
    QRLTitulo->alignment = Qt::AlignHCenter;
    QRLTitulo->font = report::font(QStringLiteral("Arial"), 18, report::Bold);
    QRLTitulo->enabled = false;   // the report's title line is off
    TextoLaudo = detalhe->add<report::DataRichText>(QRectF(0, px(30), w, px(28)), Laudo.get(), QStringLiteral("TEXTO"));
    TextoLaudo->autoStretch = true;
    // As a child of the detail band, the photos follow the text after it has stretched, instead of
    // being overlapped by a long one.
    QRBandFotos = detalhe->addChild(px(652));
    QRBandFotos->addLabel({0, 0, w, 5}, QStringLiteral("IMAGENS"))->alignment = Qt::AlignHCenter;
    const qreal lf = px(350), af = px(200);
    for (int i = 0; i < 6; ++i) {
        // The 6 leaves room for the heading; i = 5 falls in column 1, row 2, at 6 + 2 * (af + 4)
        // from the top.
        auto* f = QRBandFotos->add<report::Picture>(QRectF((i % 2) * (lf + 4), 6 + (i / 2) * (af + 4), lf, af));
        f->stretch = true;
        f->keepRatio = true;
        Fotos << f;
    }
    criaRodape(107);
}

// The base step runs first, as it places the patient and fills the shared labels; the company,
// record number and requesting doctor are added after it.
void TImpLaudoFoto1::antesDeImprimir()
{
    TLaudoFoto::antesDeImprimir();
    TDados& D = dados_;
    db::DataSet& cps1 = *D.CPS1;
    impresso::preencheRotulosEmpresa({QRLRazao, QRLCnpj, QRLEndereco, QRLCidade, QRLTelefone, QRLEmail},
                                     impresso::linhasEmpresa(D));
    // Has to follow the call above, which also receives this label; the caption set here is the
    // one that prints.
    QRLEmail->caption = QStringLiteral("e-mail...") + D.Empresas->field(QStringLiteral("EMAIL")).asString();
    QRLProntuario->caption = cps1.field(QStringLiteral("CODIGOPAC")).asString();
    QRLTitulo->caption = Laudo->field(QStringLiteral("TITULO")).asString();
    for (auto* l : {QRLSolicitante, QRLCrmSolicitante, QRLUfSolicitante})
        l->caption.clear();
    // Closed and reopened for each print, so the doctor is the one of the current attendance; with
    // no match the cleared labels stay blank.
    Solicitante->close();
    Solicitante->param(QStringLiteral("UF")).setValue(cps1.field(QStringLiteral("UFCREMEBSOL")).value());
    Solicitante->param(QStringLiteral("CREMEB")).setValue(cps1.field(QStringLiteral("SOLCREMEB")).value());
    Solicitante->open();
    if (!Solicitante->isEmpty()) {
        QRLSolicitante->caption = Solicitante->field(QStringLiteral("NOME")).asString();
        QRLCrmSolicitante->caption = Solicitante->field(QStringLiteral("CREMEB")).asString();
        QRLUfSolicitante->caption = Solicitante->field(QStringLiteral("UF")).asString();
    }
}
