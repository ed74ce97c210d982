/*
 * Prints one exam request as a specialist's assessment sheet. The constructor builds the bands and
 * keeps pointers to the labels that vary, without querying the request. The beforePrint hook then
 * runs InicioImpressao, which loads the request named by `pedido` and fills those labels, so the
 * caller must set `pedido` before printing. The group key and the detail handler both read
 * `linhas_` at `atual_`, and `linhas_` holds at most one row.
 */
#include "printing/requests/xCaixaPacienteExame.h"
#include "printing/requests/xFicha_ExamesInt2.h"
#include "printing/requests/xPreencheSolicitacaoExame.h"

#include "printing/xCursorLinhas.h"
#include "printing/prescriptions/xLinhasFichaPrescricao.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"

QString TFicha_ExamesInt2::CodigoImpresso(const QString& codigoamb, const QString& gruposus, bool somenteSUS)
{
    const QString codigo = MascaraCodigoAMB(codigoamb);
    return somenteSUS ? gruposus.trimmed() + QLatin1Char('.') + codigo : codigo;
}

TFicha_ExamesInt2::TFicha_ExamesInt2(TDados& dados) : dados_(dados)
{
    title = QStringLiteral("Avaliação de Especialista");
    impresso::PaginaSolicitacaoExame(*this);
    const qreal w = page.contentWidth();
    // The cursor gets the same rows and index that the group key and the detail handler read. The
    // rows are still empty at this point; each run loads them again.
    setRows(std::make_unique<CursorDeLinhas<QVariantMap>>(linhas_, atual_));

    report::Band* cab = addBand(report::BandType::PageHeader, 58);
    cab->name = QStringLiteral("Cabecalho");
    logo_ = impresso::LogoSolicitacaoExame(*cab);
    empresa_ = impresso::criaRotulosEmpresa(*cab, QRectF(28, 0, 110, 26), 10);
    cab->add<report::Shape>(QRectF(158, 0, 26, 13), report::ShapeType::Circle);
    Numero = impresso::rotuloArial(*cab, QRectF(158, 4, 26, 5), QString(), 11, report::Bold);
    Numero->alignment = Qt::AlignHCenter;
    impresso::rotuloArial(*cab, QRectF(145, 15, 10, 4), QStringLiteral("Data:"), 8, report::Bold);
    Data = impresso::rotuloArial(*cab, QRectF(155, 15, 20, 4), QString());
    impresso::rotuloArial(*cab, QRectF(175, 15, 9, 4), QStringLiteral("Hora:"), 8, report::Bold);
    Hora = impresso::rotuloArial(*cab, QRectF(184, 15, w - 184, 4), QString());
    impresso::rotuloArial(*cab, QRectF(0, 26, w, 6), title, 12, report::Bold)->alignment = Qt::AlignHCenter;
    // The last string of each entry is its key in `Valores`. InicioImpressao looks the keys up
    // with operator[] and uses the pointer at once, so a key renamed here but not there would
    // yield a null pointer.
    impresso::CaixaPacienteExame(*cab, w, 34, 23,
                                 {
                                     {2, 36, 22, 30, "Atendimento", "CODIGOCPS"},
                                     {2, 40.5, 22, 110, "Nome.......:", "A_NOME"},
                                     {140, 40.5, 10, 20, "Sexo:", "SEXO"},
                                     {2, 45, 22, 110, "Responsável:", "SEGURADO"},
                                     {2, 49.5, 22, 20, "Idade......:", "IDADE"},
                                     {60, 49.5, 10, 25, "Nasc:", "NASC"},
                                     {100, 49.5, 17, 70, "Convênio:", "CONVENIO"},
                                     {2, 54, 22, 80, "Ala/Leito..:", "LEITO"},
                                     {140, 54, 8, 30, "Cid:", "A_CID"},
                                 },
                                 Valores);
    // A second pointer to the label already held in `Valores`. The header query has no LEITO
    // column, so this label is filled apart from the others.
    LeitoAla = Valores.value(QStringLiteral("LEITO"));

    report::Band* tipo = cab->addChild(11);
    tipo->name = QStringLiteral("TipoVisita");
    // Both captions stay empty here, because the check mark depends on the request's TIPOVISITA,
    // known at print time.
    Interconsulta = impresso::rotuloArial(*tipo, QRectF(2, 0.5, 45, 4), QString(), 9, report::Bold);
    Acompanhamento = impresso::rotuloArial(*tipo, QRectF(60, 0.5, 50, 4), QString(), 9, report::Bold);
    // The titles go through fromUtf8 because "Descrição" has accented letters, which a Latin-1
    // reading would garble.
    for (auto [t, x, l] : {std::tuple{"Codigo", 8.0, 30.0}, std::tuple{"Descrição do Procedimento", 40.0, 100.0},
                           std::tuple{"Programado p/", 150.0, 40.0}})
        impresso::rotuloArial(*tipo, QRectF(x, 6, l, 4), QString::fromUtf8(t), 8, report::Bold);

    // The lambda reads `agrupamento` when the key is asked for, so the caller may still change the
    // grouping after construction. With no row loaded the key is none.
    auto* grupo =
        addGroup(0, [this] { return TFicha_ExamesInt1::ChaveGrupoDaLinha(agrupamento, linhas_, atual_); });
    grupo->name = QStringLiteral("QRGroup1");
    grupo->forceNewPage = true;

    report::Band* det = addBand(report::BandType::Detail, 9);
    det->name = QStringLiteral("Item");
    det->add<report::Shape>(QRectF(0, 0, w, 0.3), report::ShapeType::HorizontalLine);
    ordem_ = impresso::rotuloArial(*det, QRectF(0, 0.8, 7, 4), QString());
    codigo_ = impresso::rotuloArial(*det, QRectF(8, 0.8, 31, 4), QString());
    nome_ = impresso::rotuloArial(*det, QRectF(40, 0.8, 108, 4), QString());
    programado_ = impresso::rotuloArial(*det, QRectF(150, 0.8, 40, 4), QString());
    especialidade_ = impresso::rotuloArial(*det, QRectF(40, 4.8, 108, 4), QString(), 7, report::Italic);
    // Declining the band when `atual_` is past the end also protects the indexing below, as a
    // request without items leaves `linhas_` empty.
    det->beforePrint = [this](report::Band&, bool& imprime) {
        imprime = atual_ < linhas_.size();
        if (!imprime)
            return;
        const QVariantMap& l = linhas_[atual_];
        // Incremented before use, so the first item is number 1; this relies on InicioImpressao
        // setting the counter back to 0.
        ordem_->caption = QString::number(++contador_);
        codigo_->caption = CodigoImpresso(l.value(QStringLiteral("CODIGOAMB")).toString(),
                                          l.value(QStringLiteral("GRUPOSUS")).toString(), somenteSUS_);
        nome_->caption = l.value(QStringLiteral("A_NOME")).toString();
        const QDateTime p = l.value(QStringLiteral("PROGRAMADO")).toDateTime();
        // A null PROGRAMADO converts to an invalid QDateTime and prints blank.
        programado_->caption = p.isValid() ? p.toString(QStringLiteral("dd/MM/yy hh:mm")) : QString();
        especialidade_->caption = l.value(QStringLiteral("NOMEESPECIALIDADE")).toString();
    };

    // The reason, then the requesting physician's stamp and the specialist's report.
    report::Band* motivo = grupo->addFooter(12);
    motivo->name = QStringLiteral("Motivo");
    impresso::rotuloArial(*motivo, QRectF(0, 2, 60, 4), QStringLiteral("Motivo da Consulta"), 9, report::Bold);
    // The 5 units of height are a starting size: autoStretch lets a longer reason grow.
    Motivo = motivo->add<report::RichText>(QRectF(0, 6.5, w, 5));
    Motivo->font = report::font(QStringLiteral("Arial"), 8);
    Motivo->autoStretch = true;
    report::Band* carimbo = motivo->addChild(40);
    carimbo->name = QStringLiteral("Carimbo");
    // The helper creates the stamp's fields and returns pointers to them. They are copied to the
    // members so that InicioImpressao can fill the names and the caller can enable the signature.
    const impresso::CarimboSolicitante c = impresso::CriaCarimboSolicitante(*carimbo, w, false);
    Assinatura = c.assinatura;
    Medico = c.medico;
    Conselho = c.conselho;
    impresso::rotuloArial(*carimbo, QRectF(0, 29, 60, 4), QStringLiteral("Relatório de Consulta"), 9, report::Bold);
    Relatorio = carimbo->add<report::RichText>(QRectF(0, 33.5, w, 5));
    Relatorio->font = report::font(QStringLiteral("Arial"), 8);
    Relatorio->autoStretch = true;

    report::Band* sumario = addBand(report::BandType::Summary, 24);
    sumario->name = QStringLiteral("Especialista");
    sumario->add<report::Shape>(QRectF(10, 14, 90, 0.4), report::ShapeType::HorizontalLine);
    impresso::rotuloArial(*sumario, QRectF(10, 15, 90, 4), QStringLiteral("Assinatura e Carimbo do Especialista"))->alignment =
        Qt::AlignHCenter;
    sumario->add<report::Shape>(QRectF(120, 14, 50, 0.4), report::ShapeType::HorizontalLine);
    impresso::rotuloArial(*sumario, QRectF(120, 15, 50, 4), QStringLiteral("Data"))->alignment = Qt::AlignHCenter;

    Digitador = impresso::RodapeComDigitador(*addBand(report::BandType::PageFooter, 5), w,
                                             QStringLiteral("xFicha_ExamesInt2"));

    // Loading waits for this hook because `pedido` is still 0 while the constructor runs.
    // InicioImpressao uses the label pointers without testing them, so every label must exist by
    // then.
    beforePrint = [this](report::Report&, bool&) { InicioImpressao(); };
}

TFicha_ExamesInt2::~TFicha_ExamesInt2() = default;

// Counter, index and rows are reset first, so a second run of the same object starts at item 1 and
// cannot show the previous request's item.
void TFicha_ExamesInt2::InicioImpressao()
{
    contador_ = 0;
    atual_ = 0;
    linhas_.clear();
    // LEFT JOINs keep the request even when its physician, attendance, patient or plan is not
    // found. The physician's A_NOME is renamed A_NOME1 because the patient's column has the same
    // name and both land in one map.
    const QVariantMap n = agenda::Linha(
        dados_,
        QStringLiteral("SELECT E.A_NOTAMED, E.A_MEDICOS, E.A_CID, E.CODIGOCPS, E.JUSTIFICATIVA, E.DATAHORA, E.RESULTADO, "
                       "E.TIPOVISITA, M.A_NOME AS A_NOME1, M.A_CREMEB, M.UFCREMEB, C.A_DATAFAT, C.CODIGOPAC, C.CONVENIO, "
                       "P.A_NOME, P.NASC, P.SEGURADO, P.SEXO, V.A_NOME AS NOMECONVENIO FROM EXAMES1 E "
                       "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = E.A_MEDICOS) LEFT JOIN CPS1 C ON (C.CODIGOCPS = E.CODIGOCPS) "
                       "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO) "
                       "WHERE E.A_NOTAMED = :A_NOTAMED"),
        {{QStringLiteral("A_NOTAMED"), pedido}});
    // Only the request's first item prints.
    const QVariantMap item = agenda::Linha(
        dados_,
        QStringLiteral("SELECT FIRST 1 X.CODIGOAMB, S.A_NOME, S.A_TIPO, COALESCE(S.GRUPOSUS, X.GRUPOSUS) AS GRUPOSUS, "
                       "X.PROGRAMADO, X.ESPECIALIDADE, ES.NOME AS NOMEESPECIALIDADE FROM EXAMES2 X "
                       "LEFT JOIN SERVICOS S ON (S.A_CODAMB = X.CODIGOAMB) "
                       "LEFT JOIN ESPECIALIDADE ES ON (ES.CODESP = TRIM(X.ESPECIALIDADE)) "
                       "WHERE X.A_NOTAMED = :A_NOTAMED ORDER BY S.A_TIPO, S.A_NOME, X.SEQUENCIA"),
        {{QStringLiteral("A_NOTAMED"), pedido}});
    // The order is type, name, then SEQUENCIA: of two items of the same type, name "A" with
    // sequence 2 is taken before name "B" with sequence 1. Without an item the rows stay empty,
    // yet the header below is still filled.
    if (!item.isEmpty())
        linhas_.push_back(item);

    impresso::preencheEmpresaELogo(dados_, empresa_, logo_);
    // Read once per run, ahead of the detail band, whose handler passes it to CodigoImpresso.
    somenteSUS_ = impresso::EmpresaSomenteSUS(dados_);

    // A missing column, or an empty `n` when the request does not exist, gives an empty string, so
    // the captions go blank.
    const auto txt = [&n](const char* c) { return n.value(QString::fromLatin1(c)).toString(); };
    Numero->caption = pedido ? QString::number(pedido) : QString();
    impresso::PoeDataHora(*Data, *Hora, n.value(QStringLiteral("DATAHORA")));
    for (const char* c : {"CODIGOCPS", "A_NOME", "SEXO", "SEGURADO", "A_CID"})
        Valores[QString::fromLatin1(c)]->caption = txt(c);
    // The CONVENIO column of the query holds the plan's code, so the label takes the joined name
    // instead and is left out of the loop above.
    Valores[QStringLiteral("CONVENIO")]->caption = txt("NOMECONVENIO");
    impresso::PoeNascimentoEIdade(Valores, n);
    // The bed is looked up by attendance when the sheet prints. Without an attendance the code
    // passed is 0.
    LeitoAla->caption = impresso::AlaLeitoAgora(dados_, n.value(QStringLiteral("CODIGOCPS")).toInt());
    // Exactly one of the two boxes is marked. Any value other than "I", an empty one included,
    // marks Acompanhamento.
    const bool interconsulta = txt("TIPOVISITA").trimmed() == QLatin1String("I");
    Interconsulta->caption = interconsulta ? QStringLiteral("( X ) Interconsulta") : QStringLiteral("(   ) Interconsulta");
    Acompanhamento->caption = interconsulta ? QStringLiteral("(   ) Acompanhamento") : QStringLiteral("( X ) Acompanhamento");
    // Reason and report are handed over as bytes, not through `txt`, so no conversion to QString
    // happens on the way.
    Motivo->setContent(n.value(QStringLiteral("JUSTIFICATIVA")).toByteArray());
    Relatorio->setContent(n.value(QStringLiteral("RESULTADO")).toByteArray());
    Medico->caption = txt("A_NOME1");
    Conselho->caption = txt("A_CREMEB") + QStringLiteral("/") + txt("UFCREMEB");
    Digitador->caption = impresso::NomeDigitador(dados_);
}
