/*
 * Prints an exam or interconsultation request from EXAMES1 and its EXAMES2 items. The constructor
 * only builds the bands and keeps pointers to the labels; the data is read by InicioImpressao,
 * which the report's beforePrint hook calls at the start of a print. The row cursor, the group key
 * and the detail handler then work on the same pair, linhas_ and atual_. The caller sets pedido
 * and agrupamento after construction and before printing. The grouping rule itself is borrowed
 * from TFicha_ExamesInt1.
 */
#include "printing/requests/xCaixaPacienteExame.h"
#include "printing/requests/xFicha_ExamesInt.h"

#include "printing/xCursorLinhas.h"
#include "printing/documents/xLinhasImpresso.h"
#include "printing/requests/xFicha_ExamesInt2.h"
#include "printing/requests/xPreencheSolicitacaoExame.h"
#include "core/xRotinasTexto.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"

QString TFicha_ExamesInt::TipoExame(const QString& tipoproc)
{
    return impresso::TipoExameImpresso(tipoproc);
}

TFicha_ExamesInt::TFicha_ExamesInt(TDados& dados) : dados_(dados)
{
    title = QStringLiteral("Solicitação De Exames");
    impresso::PaginaSolicitacaoExame(*this);
    copies = 2;
    const qreal w = page.contentWidth();
    // The cursor is tied to linhas_ and atual_ while the list is still empty; InicioImpressao
    // refills that same vector at each print instead of making a new one.
    setRows(std::make_unique<CursorDeLinhas<QVariantMap>>(linhas_, atual_));

    report::Band* cab = addBand(report::BandType::PageHeader, 66);
    cab->name = QStringLiteral("Cabecalho");
    logo_ = impresso::LogoSolicitacaoExame(*cab);
    empresa_ = impresso::criaRotulosEmpresa(*cab, QRectF(28, 0, 110, 26), 10);
    Barras = cab->add<report::Barcode>(QRectF(142, 0, w - 144, 10), report::Symbology::Code128A);
    Barras->name = QStringLiteral("Barras");
    Numero = impresso::rotuloArial(*cab, QRectF(140, 11, w - 140, 5), QString(), 11, report::Bold);
    Numero->alignment = Qt::AlignHCenter;
    impresso::rotuloArial(*cab, QRectF(140, 17, 10, 4), QStringLiteral("Data:"), 8, report::Bold);
    Data = impresso::rotuloArial(*cab, QRectF(150, 17, 20, 4), QString());
    impresso::rotuloArial(*cab, QRectF(171, 17, 10, 4), QStringLiteral("Hora:"), 8, report::Bold);
    Hora = impresso::rotuloArial(*cab, QRectF(181, 17, w - 181, 4), QString());
    Titulo = impresso::rotuloArial(*cab, QRectF(0, 26, w, 6), title, 12, report::Bold);
    Titulo->alignment = Qt::AlignHCenter;
    // Each entry gives x, y, caption width, value width, caption and key. The frame runs from 33
    // to 57, and its last row here starts at 48.5, which leaves room for the specialty line below
    // it.
    impresso::CaixaPacienteExame(*cab, w, 33, 24,
                                 {
                                     {2, 35, 12, 110, "Nome:", "A_NOME"},
                                     {140, 35, 22, 30, "Atendimento:", "CODIGOCPS"},
                                     {2, 39.5, 16, 90, "Convênio:", "CONVENIO"},
                                     {140, 39.5, 10, 30, "Sexo:", "SEXO"},
                                     {2, 44, 12, 20, "Idade:", "IDADE"},
                                     {50, 44, 10, 25, "Nasc:", "NASC"},
                                     {140, 44, 8, 40, "Tel:", "TELEFONE"},
                                     {2, 48.5, 18, 100, "Ala/Leito:", "LEITO"},
                                     {140, 48.5, 8, 30, "Cid:", "A_CID"},
                                 },
                                 Valores);
    // Placed at 53 and 4 tall, so it ends exactly on the frame's lower edge at 57. It is filled
    // through its own pointer and is not in Valores.
    Especialidade = impresso::rotuloArial(*cab, QRectF(2, 53, w - 4, 4), QString(), 8, report::Bold);
    Especialidade->name = QStringLiteral("Especialidade");

    report::Band* colunas = cab->addChild(6);
    colunas->name = QStringLiteral("Colunas");
    // The x and width of these headings repeat those of the item labels below, so a column has to
    // be changed in both places.
    const struct {
        const char* t;
        qreal x, w;
    } titulos[] = {{"Descrição do Procedimento", 8, 88}, {"Codigo", 97, 28}, {"Mat. de Coleta", 126, 25},
                   {"Tipo Exame", 152, 16}, {"Programado p/", 169, 21}};
    for (const auto& t : titulos)
        impresso::rotuloArial(*colunas, QRectF(t.x, 1, t.w, 4), QString::fromUtf8(t.t), 8, report::Bold);

    // The key is worked out for the current row when the report asks for it, so agrupamento counts
    // as it stands during printing. With the default grouping, type L and code 40301010 give L40,
    // and a following row with another key opens a new group on a new page.
    auto* grupo =
        addGroup(0, [this] { return TFicha_ExamesInt1::ChaveGrupoDaLinha(agrupamento, linhas_, atual_); });
    grupo->name = QStringLiteral("QRGroup1");
    grupo->forceNewPage = true;

    report::Band* det = addBand(report::BandType::Detail, 5);
    det->name = QStringLiteral("Item");
    contador_ = impresso::rotuloArial(*det, QRectF(0, 0.5, 7, 4), QString());
    nome_ = impresso::rotuloArial(*det, QRectF(8, 0.5, 88, 4), QString());
    codigo_ = impresso::rotuloArial(*det, QRectF(97, 0.5, 28, 4), QString());
    material_ = impresso::rotuloArial(*det, QRectF(126, 0.5, 25, 4), QString());
    tipo_ = impresso::rotuloArial(*det, QRectF(152, 0.5, 16, 4), QString());
    programado_ = impresso::rotuloArial(*det, QRectF(169, 0.5, 21, 4), QString(), 7);
    det->beforePrint = [this](report::Band&, bool& imprime) {
        // With no row at the cursor, as in a request without items, the line is suppressed before
        // linhas_ is indexed.
        imprime = atual_ < linhas_.size();
        if (!imprime)
            return;
        const QVariantMap& l = linhas_[atual_];
        // The number runs on from group to group, because only InicioImpressao sets it back to
        // zero; Qtde() returns the last number reached.
        contador_->caption = QString::number(++qtde_);
        nome_->caption = l.value(QStringLiteral("A_NOME")).toString();
        // Both codes of the item are handed over together with somenteSUS_, which InicioImpressao
        // must have loaded before the first item is printed.
        codigo_->caption = TFicha_ExamesInt2::CodigoImpresso(l.value(QStringLiteral("CODIGOAMB")).toString(),
                                                              l.value(QStringLiteral("GRUPOSUS")).toString(), somenteSUS_);
        material_->caption = l.value(QStringLiteral("NOME")).toString();
        tipo_->caption = TipoExame(l.value(QStringLiteral("TIPOPROC")).toString());
        // An item with no valid scheduled time gets an empty caption, which also wipes the text
        // left by the previous row.
        const QDateTime p = l.value(QStringLiteral("PROGRAMADO")).toDateTime();
        programado_->caption = p.isValid() ? p.toString(QStringLiteral("dd/MM/yy hh:mm")) : QString();
    };

    // The justification, then the requesting professional's stamp.
    report::Band* rodapeGrupo = grupo->addFooter(10);
    rodapeGrupo->name = QStringLiteral("Justificativa");
    impresso::rotuloArial(*rodapeGrupo, QRectF(0, 1, 60, 4), QStringLiteral("Justificativa"), 8, report::Bold);
    Justificativa = rodapeGrupo->add<report::RichText>(QRectF(0, 5, w, 4));
    Justificativa->font = report::font(QStringLiteral("Arial"), 8);
    Justificativa->autoStretch = true;
    // The stamp has a child band of its own, 40 tall, so it does not share the footer's space with
    // the justification, which can stretch.
    report::Band* carimbo = rodapeGrupo->addChild(40);
    carimbo->name = QStringLiteral("Carimbo");
    const impresso::CarimboSolicitante c = impresso::CriaCarimboSolicitante(*carimbo, w, true);
    // The stamp's parts are kept as members because InicioImpressao fills the names and switches
    // the patient's line. It leaves Assinatura alone, so what the caller sets on the picture stays
    // in force.
    Assinatura = c.assinatura;
    Assinatura->name = QStringLiteral("Assinatura");
    Medico = c.medico;
    Conselho = c.conselho;
    LinhaPaciente = c.linhaPaciente;
    AssinaturaPaciente = c.assinaturaPaciente;

    Digitador = impresso::RodapeComDigitador(*addBand(report::BandType::PageFooter, 5), w,
                                             QStringLiteral("xFicha_ExamesInt"));

    // The hook's flag is left untouched, so a request that is not found does not cancel the print
    // from here.
    beforePrint = [this](report::Report&, bool&) { InicioImpressao(); };
}

TFicha_ExamesInt::~TFicha_ExamesInt() = default;

void TFicha_ExamesInt::InicioImpressao()
{
    // Both counters go back to zero so that a second print of the same object starts again at the
    // first row and at number 1.
    qtde_ = 0;
    atual_ = 0;
    // A request lacking its professional or its admission returns no row because of the inner
    // joins, and the header then stays without data. A missing insurer, patient or specialty only
    // blanks its own fields.
    const QVariantMap n = agenda::Linha(
        dados_,
        QStringLiteral("SELECT E.A_NOTAMED, E.A_MEDICOS, E.A_CID, E.CODIGOCPS, E.JUSTIFICATIVA, E.A_CODIGO1, E.CODIGO, "
                       "E.DATAHORA, E.TIPOVISITA, E.ESPECIALIDADE, M.A_NOME AS NOMEMEDICO, M.A_CREMEB, M.UFCREMEB, "
                       "C.A_DATAFAT, C.CODIGOPAC, C.CONVENIO, C.CODIGOPLA, V.FROMCONVENIO, V.A_NOME AS NOMECONVENIO, "
                       "P.A_NOME, P.NASC, P.SEXO, P.TELEFONE, ES.NOME AS NOMEESPECIALIDADE FROM EXAMES1 E "
                       "INNER JOIN MEDICOS M ON (M.A_MEDICOS = E.A_MEDICOS) INNER JOIN CPS1 C ON (C.CODIGOCPS = E.CODIGOCPS) "
                       "LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO) LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                       "LEFT JOIN ESPECIALIDADE ES ON (ES.CODESP = TRIM(E.ESPECIALIDADE)) "
                       "WHERE E.A_NOTAMED = :A_NOTAMED"),
        {{QStringLiteral("A_NOTAMED"), pedido}});
    // Emptied first, or a second print would repeat the earlier items. In the query the item's own
    // GRUPOSUS wins over the service's, and the left joins keep an item whose service or material
    // is not registered.
    linhas_.clear();
    for (const QVariantMap& l : impresso::linhasImpresso(
             dados_, QStringLiteral("SELECT X.A_DATA1, X.A_MEDICOS, X.A_NOTAMED, X.CODIGOAMB, X.CODIGOSERV, X.PROGRAMADO, "
                            "COALESCE(X.GRUPOSUS, S.GRUPOSUS) AS GRUPOSUS, S.A_NOME, S.A_TIPO, S.TIPOPROC, C.NOME "
                            "FROM EXAMES2 X LEFT JOIN SERVICOS S ON (S.CODIGOSERV = X.CODIGOSERV) "
                            "LEFT JOIN MATCOLETA C ON (C.INDICE = X.MATERIAL) "
                            "WHERE X.A_NOTAMED = :A_NOTAMED ORDER BY S.A_TIPO, S.A_NOME, X.SEQUENCIA"),
             {{QStringLiteral("A_NOTAMED"), pedido}}))
        linhas_.push_back(l);

    impresso::preencheEmpresaELogo(dados_, empresa_, logo_);
    somenteSUS_ = impresso::EmpresaSomenteSUS(dados_);

    const auto txt = [&n](const char* c) { return n.value(QString::fromLatin1(c)).toString(); };
    // The code is trimmed before the comparison, so a value padded with blanks still counts as I.
    // The report title and the printed heading change together.
    title = txt("TIPOVISITA").trimmed() == QLatin1String("I") ? QStringLiteral("Solicitação De Interconsultas")
                                                               : QStringLiteral("Solicitação De Exames");
    Titulo->caption = title;
    // A zero pedido means no request: bars and number are both left empty instead of showing a 0.
    Barras->text = pedido ? ZerosEsquerda(pedido, 12) : QString();
    Numero->caption = pedido ? QString::number(pedido) : QString();
    impresso::PoeDataHora(*Data, *Hora, n.value(QStringLiteral("DATAHORA")));
    const QString especialidade = txt("NOMEESPECIALIDADE");
    // The line depends on the code stored in the request, not on the name found for it. A code
    // without a row in ESPECIALIDADE therefore prints the caption with nothing after it.
    Especialidade->caption =
        txt("ESPECIALIDADE").trimmed().isEmpty() ? QString() : QStringLiteral("Especialidade: ") + especialidade;
    // These keys equal the column names. Indexing Valores with a key the patient box did not
    // create would insert a null pointer and dereference it, so the two lists must be changed
    // together.
    for (const char* c : {"CODIGOCPS", "A_NOME", "SEXO", "TELEFONE", "A_CID"})
        Valores[QString::fromLatin1(c)]->caption = txt(c);
    // Kept out of the loop because the query's CONVENIO column is the key used for the join, while
    // the box shows the insurer's name.
    Valores[QStringLiteral("CONVENIO")]->caption = txt("NOMECONVENIO");
    impresso::PoeNascimentoEIdade(Valores, n);
    Valores[QStringLiteral("LEITO")]->caption = impresso::AlaLeitoAgora(dados_, n.value(QStringLiteral("CODIGOCPS")).toInt());
    Justificativa->setContent(n.value(QStringLiteral("JUSTIFICATIVA")).toByteArray());
    Medico->caption = txt("NOMEMEDICO");
    Conselho->caption = txt("A_CREMEB") + QStringLiteral("/") + txt("UFCREMEB");
    // The signature line and its caption are switched as a pair, so neither prints without the
    // other.
    LinhaPaciente->enabled = AssinaturaPaciente->enabled = impresso::PacienteAssinaSolicitacao(n);
    Digitador->caption = impresso::NomeDigitador(dados_);
}
