/*
 * Builds the hospital discharge notice with its billed services, and chooses between this layout
 * and TRelAvisoAlta by a system parameter. ImprimeAvisoAlta positions the shared attendance, puts
 * the principal procedure code on the form and calls Prepara. Prepara fills the labels, opens the
 * item query, adds up the account and renders while the query is still open. The detail band's
 * callback numbers and totals each row during that render, using the same rounding function as the
 * account total. The form is kept between prints, so state left by one print has to be reset by
 * the next.
 */
#include "inpatient/admission/xFicha_Alta.h"

#include "core/xRotinasDatas.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/xDados.h"
#include "inpatient/admission/xRegrasBoletim.h"
#include "inpatient/admission/xRelAlta.h"
#include "inpatient/admission/xRelAvisoAlta.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Units.h"
#include "platform/util/Exact.h"

// The product is computed through Exact and rounded once, at the end: 2.333 × 1.00 gives 2.333,
// which becomes 2.33. Both the printed row and the account total go through here, which keeps them
// in agreement.
util::Currency TotalItemAlta(double quantidade, util::Currency valor)
{
    return util::Currency::cents(util::Exact(valor) * quantidade);
}

TFicha_Alta::TFicha_Alta()
{
    using report::px;
    title = QStringLiteral("Informe de Alta Hospitalar");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();
    ControlesFicha& c = controles_;
    CPS2 = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The inner join means that an item whose service is not in SERVICOS appears neither in the
    // list nor in the total. The printed columns and the total both read from this one result.
    CPS2->sql().setLines({QStringLiteral("SELECT CPS2.CODIGOAMB, CPS2.CODIGOAMB1, SERVICOS.GRUPOSUS, SERVICOS.A_NOME, "
                                         "CPS2.DATA, CPS2.QUANTIDADE, CPS2.VALOR"),
                          QStringLiteral("FROM CPS2"),
                          QStringLiteral("INNER JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV)"),
                          QStringLiteral("WHERE CPS2.CODIGOCPS2 = :CODIGOCPS")});
    // The report runs over this data set, with the detail band printed for its rows. The query is
    // not opened here but in Prepara, once the attendance is known.
    setDataSet(CPS2);

    // This call receives cabecalho_ to set it; the constructor assigns it nowhere else, yet
    // Prepara dereferences it and the destructor deletes it.
    report::Band* topo = CabecalhoAltaInternacao(*this, c, cabecalho_, QStringLiteral("Informe de Alta Hospitalar"),
                                                 QStringLiteral("Data:"), QStringLiteral("Hora:"));
    RecursoPublico = c.valor(topo, 200, 82, 400, "RECURSOPUBLICO");

    report::Band* corpo = addBand(report::BandType::Title, px(250));
    c.rotulo(corpo, 0, 0, 200, QStringLiteral(" Paciente "));
    c.rotulo(corpo, 0, 14, 56, QStringLiteral("Registro:"));
    c.valor(corpo, 58, 14, 70, "CODIGOPAC");
    c.rotulo(corpo, 140, 14, 40, QStringLiteral("Nome:"));
    c.valor(corpo, 182, 14, 300, "A_NOME");
    c.rotulo(corpo, 490, 14, 34, QStringLiteral("Nasc:"));
    c.valor(corpo, 526, 14, 70, "NASC");
    c.rotulo(corpo, 600, 14, 36, QStringLiteral("Idade:"));
    c.valor(corpo, 638, 14, 40, "IDADE");
    c.rotulo(corpo, 0, 28, 74, QStringLiteral("Responsável:"));
    c.valor(corpo, 76, 28, 260, "SEGURADO");
    c.rotulo(corpo, 340, 28, 56, QStringLiteral("Telefone:"));
    c.valor(corpo, 398, 28, 120, "TELEFONE");
    c.rotulo(corpo, 0, 42, 56, QStringLiteral("Endereço:"));
    c.valor(corpo, 58, 42, 480, "ENDERECO");
    c.rotulo(corpo, 540, 42, 50, QStringLiteral("Natural:"));
    c.valor(corpo, 592, 42, 110, "NATURALIDADE");
    c.rotulo(corpo, 0, 58, 200, QStringLiteral(" Documento "));
    c.rotulo(corpo, 0, 72, 30, QStringLiteral("CNS:"));
    c.valor(corpo, 32, 72, 150, "MATRICULA");
    c.rotulo(corpo, 190, 72, 96, QStringLiteral("Doc. Identidade:"));
    c.valor(corpo, 288, 72, 120, "IDENTIDADE");
    c.rotulo(corpo, 420, 72, 56, QStringLiteral("Trabalho:"));
    c.valor(corpo, 478, 72, 200, "TRABALHO");
    c.rotulo(corpo, 0, 88, 200, QStringLiteral(" Convênio "));
    c.valor(corpo, 0, 102, 300, "CONVENIO");
    c.rotulo(corpo, 0, 118, 200, QStringLiteral(" Informações da Internação "));
    c.rotulo(corpo, 0, 132, 80, QStringLiteral("Internado em:"));
    c.valor(corpo, 82, 132, 80, "A_DATAFAT");
    c.rotulo(corpo, 170, 132, 34, QStringLiteral("Hora:"));
    c.valor(corpo, 206, 132, 50, "A_HORA");
    c.rotulo(corpo, 260, 132, 28, QStringLiteral("Ala:"));
    w_Ala = c.valor(corpo, 290, 132, 170, "w_Ala");
    c.rotulo(corpo, 470, 132, 40, QStringLiteral("Leito:"));
    w_Leito = c.valor(corpo, 512, 132, 180, "w_Leito");
    c.rotulo(corpo, 0, 146, 120, QStringLiteral("Médico Responsável:"));
    c.valor(corpo, 122, 146, 300, "MEDICO");
    c.rotulo(corpo, 0, 160, 28, QStringLiteral("CID:"));
    c.valor(corpo, 30, 160, 50, "A_CID");
    c.valor(corpo, 82, 160, 600, "CIDDESCR");
    c.rotulo(corpo, 0, 174, 90, QStringLiteral("Motivo de Alta:"));
    c.valor(corpo, 92, 174, 300, "MOTIVOTISS");
    c.rotulo(corpo, 400, 174, 74, QStringLiteral("Tipo de Alta:"));
    c.valor(corpo, 476, 174, 200, "TIPOALTA");
    c.rotulo(corpo, 0, 188, 150, QStringLiteral("Cod.do Proced. Principal"));
    // The pointer is kept because the caller writes the code here and Prepara then reads it back
    // to find the procedure's name.
    w_CodPrincipal = c.valor(corpo, 152, 188, 80, "w_CodPrincipal");
    c.valor(corpo, 234, 188, 460, "PROCEDIMENTO");
    // The free texts sit in a child band of the body. Each memo is designed one line high and may
    // stretch when the text needs more.
    report::Band* textos = corpo->addChild(px(64));
    c.rotulo(textos, 0, 0, 200, QStringLiteral(" Diagnostico da Alta "));
    diagnostico_ = textos->add<report::Memo>(QRectF(0, px(14), largura, px(14)));
    diagnostico_->autoStretch = true;
    c.rotulo(textos, 0, 32, 300, QStringLiteral(" Orientações após a Alta Hospitalar "));
    orientacoes_ = textos->add<report::Memo>(QRectF(0, px(46), largura, px(14)));
    orientacoes_->autoStretch = true;

    report::Band* colunas = addBand(report::BandType::ColumnHeader, px(28));
    // Each entry holds the x position and two heading lines. The x values need to match the
    // positions in the detail band below, such as 330 for the date and 400 for the code, or
    // headings and columns drift apart.
    const char* const titulos[][3] = {{"0", "Item", ""},
                                      {"30", "Descrição do Serviço / Procedimento", ""},
                                      {"330", "Data de", "Realização"},
                                      {"400", "Código do", "Serviço"},
                                      {"480", "Qtde", ""},
                                      {"520", "Execut.", ""},
                                      {"570", "Unitário", ""},
                                      {"640", "Total dos", "Itens"}};
    for (const auto& t : titulos) {
        // The position is plain digits, while the headings carry accents and so have to be decoded
        // as UTF-8.
        c.rotulo(colunas, QString::fromLatin1(t[0]).toDouble(), 0, 70, QString::fromUtf8(t[1]));
        c.rotulo(colunas, QString::fromLatin1(t[0]).toDouble(), 13, 70, QString::fromUtf8(t[2]));
    }

    report::Band* detalhe = addBand(report::BandType::Detail, px(14));
    item_ = c.valor(detalhe, 0, 0, 28, "ITEM");
    detalhe->add<report::DataText>(QRectF(px(30), 0, px(296), px(13)), CPS2, QStringLiteral("A_NOME"));
    detalhe->add<report::DataText>(QRectF(px(330), 0, px(68), px(13)), CPS2, QStringLiteral("DATA"),
                                   QStringLiteral("dd/mm/yyyy"));
    // The group and the code share one heading: the group takes 20 units from 400 and the code
    // follows directly at 420.
    detalhe->add<report::DataText>(QRectF(px(400), 0, px(20), px(13)), CPS2, QStringLiteral("GRUPOSUS"));
    detalhe->add<report::DataText>(QRectF(px(420), 0, px(58), px(13)), CPS2, QStringLiteral("CODIGOAMB"));
    detalhe->add<report::DataText>(QRectF(px(480), 0, px(36), px(13)), CPS2, QStringLiteral("QUANTIDADE"));
    detalhe->add<report::DataText>(QRectF(px(570), 0, px(66), px(13)), CPS2, QStringLiteral("VALOR"),
                                   QStringLiteral("#,##0.00"));
    totalItem_ = c.valor(detalhe, 640, 0, 66, "TOTALITEM");
    // Runs before each row is printed, while CPS2 stands on that row. The item number is a running
    // counter and not a column, so it depends on Prepara setting it to zero before rendering.
    detalhe->beforePrint = [this](report::Band&, bool&) {
        item_->caption = QString::number(++numero_);
        totalItem_->caption = TotalItemAlta(CPS2->field(QStringLiteral("QUANTIDADE")).asFloat(),
                                            CPS2->field(QStringLiteral("VALOR")).asCurrency())
                                  .toBrazilian();
    };

    // The notes have a summary band of their own, so they can be switched off without losing the
    // total and the signature line in the next one.
    Observacoes = addBand(report::BandType::Summary, px(30));
    Observacoes->name = QStringLiteral("Observacoes");
    obs_ = Observacoes->add<report::Memo>(QRectF(0, 0, largura, px(14)));
    obs_->autoStretch = true;
    obs_->name = QStringLiteral("OBSCPS");
    report::Band* resumo = addBand(report::BandType::Summary, px(60));
    c.rotulo(resumo, 480, 4, 90, QStringLiteral("Total da Conta:"));
    Total = c.valor(resumo, 572, 4, 130, "TOTAL");
    c.valor(resumo, 200, 44, 300, "PACIENTERESP")->caption = QStringLiteral("Paciente ou Responsável");
    rodape_ = new RodapeInternacao(*this, QStringLiteral("Ficha_Alta"), true);
}

TFicha_Alta::~TFicha_Alta()
{
    // The header, footer and item query belong to the form and are deleted with it. The database
    // and transaction that the query uses belong to the data module and are left alone.
    delete cabecalho_;
    delete rodape_;
    delete CPS2;
}

// Expects CPS1 and Paciente to be positioned already and w_CodPrincipal to hold the code. It then
// fills the labels, computes the total and renders, in that order.
const report::Document& TFicha_Alta::Prepara()
{
    using impint::campo;
    using impint::valorDe;
    previewMinimizeButton = false;
    db::DataSet* c = Dados->CPS1;
    db::DataSet* p = Dados->Paciente;
    ControlesFicha& k = controles_;
    // The ward and bed captions are handed over to be filled here; nothing else in this class
    // writes to them.
    impint::preencheAvisoAlta(*cabecalho_, *rodape_, k, w_Ala->caption, w_Leito->caption);
    const int codigocps = valorDe(c, "CODIGOCPS").toInt();
    // The empty last part is where the admission bulletin passes the address complement, so this
    // notice prints the address without it.
    k.poe("ENDERECO", TextoEnderecoBoletim({campo(p, "ENDERECO"), campo(p, "NUMERO"), campo(p, "BAIRRO"),
                                            campo(p, "CIDADE"), campo(p, "UF"), {}},
                                           true, false));
    k.poe("MEDICO", impint::linha(QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :M"),
                                  {{"M", valorDe(c, "MEDRESP")}})
                        .value(QStringLiteral("A_NOME"))
                        .toString());
    k.poe("MOTIVOTISS", MotivoDeAltaImpresso(campo(c, "TIPOALTATISS"), campo(c, "MOTIVO")));
    k.poe("TIPOALTA", TextoMotivoAlta(campo(c, "MOTIVO")));
    // The name is looked up from the caption already on the form, so the printed code and name
    // belong together.
    k.poe("PROCEDIMENTO",
          impint::nomeProcedimento(w_CodPrincipal->caption));
    // The attendance may hold several reports: the latest one's texts.
    const QVariantMap alta = impint::linha(QStringLiteral("SELECT FIRST 1 PLANO, CONDICAO FROM ALTA WHERE CODIGOCPS = :C "
                                                          "ORDER BY CODIGO DESC"),
                                           {{"C", codigocps}});
    // CONDICAO goes under the diagnosis heading and PLANO under the guidance heading. Without a
    // discharge report the row is empty and both lookups yield an invalid value.
    diagnostico_->lines = impint::linhasDoTexto(alta.value(QStringLiteral("CONDICAO")));
    orientacoes_->lines = impint::linhasDoTexto(alta.value(QStringLiteral("PLANO")));
    const QString obs = campo(c, "OBSCPS").trimmed();
    // Notes that are blank after trimming switch the whole band off, so the "Observações:" caption
    // is not printed alone.
    Observacoes->enabled = !obs.isEmpty();
    obs_->lines = {QStringLiteral("Observações:"), obs};

    // The account's total is the sum of the printed line totals.
    CPS2->close();
    // A kept form reads the database the data module holds now.
    CPS2->setDatabase(Dados->conexoes().Fatura);
    // The transaction is replaced together with the database so that the query does not mix an old
    // one with a new connection. Both are set while the query is closed.
    CPS2->setTransaction(Dados->conexoes().TransFatura);
    CPS2->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    CPS2->open();
    util::Currency total;
    // A first pass adds the rounded rows. Three rows of 0.333 × 1.00 print 0.33 each and total
    // 0.99, where rounding only the sum would give 1.00 and disagree with the page.
    for (CPS2->first(); !CPS2->eof(); CPS2->next())
        total += TotalItemAlta(CPS2->field(QStringLiteral("QUANTIDADE")).asFloat(),
                               CPS2->field(QStringLiteral("VALOR")).asCurrency());
    // The summing loop leaves the cursor past the last row, so it is moved back before rendering.
    CPS2->first();
    Total->caption = total.toBrazilian();
    // Without this reset, a second print would continue numbering from the last item of the one
    // before.
    numero_ = 0;
    const report::Document& doc = render();
    // The rows are needed only while rendering, so the query is closed after it. The document is
    // returned by reference and belongs to the report.
    CPS2->close();
    return doc;
}

TFicha_Alta& FichaAlta()
{
    // Built on first use, because the constructor needs the data module's connections, and kept
    // for later prints.
    static std::unique_ptr<TFicha_Alta> f;
    if (!f)
        f = std::make_unique<TFicha_Alta>();
    return *f;
}

void ImprimeAvisoAlta(int codigocps, bool direto)
{
    if (!impint::posicionaAtendimento(codigocps))
        return;
    // This object stays alive until the function returns, so it covers filling and showing in both
    // branches.
    EmpresaDoPlano empresa(Dados->CPS1->field(QStringLiteral("CONVENIO")).asInteger());
    if (impint::parametro("SegundoAvisoAlta") == QLatin1String("S")) {
        TRelAvisoAlta& f = RelAvisoAlta();
        f.w_CodPrincipal->caption = impint::campo(Dados->CPS1, "PRINCIPAL");
        f.Prepara();
        MostraImpressaoInternacao(f, direto);
        return;
    }
    TFicha_Alta& f = FichaAlta();
    // The code has to be on the form before Prepara, which derives the procedure's name from it.
    f.w_CodPrincipal->caption = impint::campo(Dados->CPS1, "PRINCIPAL");
    f.Prepara();
    MostraImpressaoInternacao(f, direto);
}
