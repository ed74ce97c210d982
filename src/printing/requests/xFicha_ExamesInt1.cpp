/*
 * Prints the exams chosen in a medical prescription, read from NOTAMED and NOTAMED3, and holds the
 * grouping rule that TFicha_ExamesInt uses as well. The constructor lays out the bands and hooks
 * beforePrint to InicioImpressao, which loads header, items and company data into members. While
 * printing, the cursor, the group key and the detail handler share linhas_ and atual_, so the rows
 * must stay unchanged until the print ends. The prescription number and the grouping have to be
 * set before printing starts.
 */
#include "printing/requests/xCaixaPacienteExame.h"
#include "printing/requests/xFicha_ExamesInt1.h"
#include "printing/requests/xPreencheSolicitacaoExame.h"

#include <QTextDocument>

#include "core/xRotinasTexto.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "printing/xCursorLinhas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"

namespace {
namespace WS_UNIDADE {


// Runs one query on the Fatura connection inside its TransFatura transaction, binding each map key
// as a parameter name, and copies the whole result into memory. The report can then move over the
// rows without a live statement. No match gives an empty vector.
std::vector<QVariantMap> linhasExamesInt1(TDados& dados, const QString& sql, const QVariantMap& valores)
{
    db::Statement q(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    q.setSql(sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.param(it.key()).setValue(it.value());
    q.execute();
    std::vector<QVariantMap> linhas;
    while (q.next()) {
        // Rows are keyed by column name, so two result columns with the same name would leave just
        // the later one. That is why the header query calls the professional A_NOME1 and the
        // insurer NOMECONVENIO beside the patient's A_NOME.
        QVariantMap m;
        for (int i = 0; i < int(q.columns().size()); ++i)
            m.insert(q.columns()[i].name, q.value(i));
        linhas.push_back(m);
    }
    return linhas;
}

// Reduces stored rich content to plain text by way of a temporary document, since the memo that
// shows it takes plain lines. Trimming drops blank lines around the text, which would otherwise
// make the memo stretch.
QString textoDeConteudo(const QVariant& v)
{
    QTextDocument doc;
    report::loadRichContent(doc, v.toByteArray());
    return doc.toPlainText().trimmed();
}


}  // namespace WS_UNIDADE
}  // namespace

QString TFicha_ExamesInt1::ChaveGrupo(AgrupamentoExames agrupamento, const QString& tipo, const QString& codigoamb)
{
    // For type L and code 40301010 the keys are L for PorTipo, L4030 for PorTipoECodigo4 and L40
    // for PorTipoECodigo2. The last case leaves the switch for the shared return, so a value not
    // listed here would group the same way. A code shorter than the prefix is used whole.
    switch (agrupamento) {
    case AgrupamentoExames::PorTipo: return tipo;
    case AgrupamentoExames::PorTipoECodigo4: return tipo + codigoamb.left(4);
    case AgrupamentoExames::PorTipoECodigo2: break;
    }
    return tipo + codigoamb.left(2);
}

QVariant TFicha_ExamesInt1::ChaveGrupoDaLinha(AgrupamentoExames agrupamento, const std::vector<QVariantMap>& linhas,
                                              std::size_t atual)
{
    // Past the last row, or with no rows, the key is an invalid QVariant. That differs from a row
    // without type and code, whose key is a valid empty string.
    if (atual >= linhas.size())
        return QVariant();
    const QVariantMap& l = linhas[atual];
    return QVariant(ChaveGrupo(agrupamento, l.value(QStringLiteral("A_TIPO")).toString(),
                               l.value(QStringLiteral("CODIGOAMB")).toString()));
}

TFicha_ExamesInt1::TFicha_ExamesInt1(TDados& dados) : dados_(dados)
{
    title = QStringLiteral("Solicitação de Exames via Prescrição Medica");
    impresso::PaginaSolicitacaoExame(*this);
    const qreal w = page.contentWidth();
    setRows(std::make_unique<CursorDeLinhas<QVariantMap>>(linhas_, atual_));

    report::Band* cab = addBand(report::BandType::PageHeader, 66);
    cab->name = QStringLiteral("Cabecalho");
    logo_ = impresso::LogoSolicitacaoExame(*cab);
    empresa_ = impresso::rotuloArial(*cab, QRectF(28, 0, 110, 5), QString(), 10, report::Bold | report::Italic);
    qreal y = 5.5;
    // Each pair joins a caption to the address of the member pointer that will hold its value
    // label, so one loop both draws and assigns. The rows start at 5.5, 9.3, 13.1, 16.9 and 20.7;
    // the next would start at 24.5, and the title is at 26.
    for (auto [rotulo, valor] : {std::pair{"Endereço:", &endereco_}, std::pair{"Cidade..:", &cidade_},
                                 std::pair{"CNPJ:", &cnpj_}, std::pair{"Telefone:", &telefone_},
                                 std::pair{"e-mail...", &email_}}) {
        impresso::rotuloArial(*cab, QRectF(28, y, 16, 3.8), QString::fromUtf8(rotulo), 7, report::Bold);
        *valor = impresso::rotuloArial(*cab, QRectF(44, y, 94, 3.8), QString(), 7);
        y += 3.8;
    }
    impresso::rotuloArial(*cab, QRectF(140, 0, w - 140, 4), QStringLiteral("Prescrição"), 8, report::Bold)->alignment =
        Qt::AlignHCenter;
    Barras = cab->add<report::Barcode>(QRectF(142, 4.5, w - 144, 10), report::Symbology::Code128);
    Numero = impresso::rotuloArial(*cab, QRectF(140, 15, w - 140, 5), QString(), 11, report::Bold);
    Numero->alignment = Qt::AlignHCenter;
    impresso::rotuloArial(*cab, QRectF(140, 20.5, 10, 4), QStringLiteral("Data:"), 8, report::Bold);
    Data = impresso::rotuloArial(*cab, QRectF(150, 20.5, 20, 4), QString());
    impresso::rotuloArial(*cab, QRectF(171, 20.5, 10, 4), QStringLiteral("Hora:"), 8, report::Bold);
    Hora = impresso::rotuloArial(*cab, QRectF(181, 20.5, 10, 4), QString());
    auto* titulo = impresso::rotuloArial(*cab, QRectF(0, 26, w, 6), title, 12, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    // The frame runs from 33 to 58 and its last row starts at 53. The column headings follow at 60
    // and end at 64, inside the band's 66.
    impresso::CaixaPacienteExame(*cab, w, 33, 25,
                                 {
                                     {2, 35, 20, 30, "Paciente", "CODIGOPAC"},
                                     {100, 35, 22, 30, "Atendimento", "CODIGOCPS"},
                                     {2, 39.5, 22, 150, "Nome.......:", "A_NOME"},
                                     {2, 44, 22, 80, "Responsável:", "SEGURADO"},
                                     {100, 44, 10, 80, "Mãe:", "MAE"},
                                     {2, 48.5, 22, 25, "Dt Nasc....:", "NASC"},
                                     {55, 48.5, 12, 20, "Idade:", "IDADE"},
                                     {100, 48.5, 17, 70, "Convênio:", "CONVENIO"},
                                     {2, 53, 22, 80, "Ala/Leito..:", "LEITO"},
                                     {100, 53, 12, 40, "CID..:", "A_CID"},
                                 },
                                 valores_);
    // The same label as the LEITO entry of valores_, kept under a second name; writing to either
    // changes the one box.
    LeitoAla = valores_.value(QStringLiteral("LEITO"));
    // Starts and widths match the item boxes in the detail band below, so a column has to be moved
    // in both places.
    const struct {
        const char* t;
        qreal x, w;
    } colunas[] = {{"Codigo", 0, 22}, {"Descrição do Procedimento", 23, 80}, {"Executar em", 104, 40},
                   {"Mat. de Coleta", 145, 25}, {"Tipo de Coleta", 171, 19}};
    for (const auto& c : colunas)
        impresso::rotuloArial(*cab, QRectF(c.x, 60, c.w, 4), QString::fromUtf8(c.t), 8, report::Bold);

    // Each group on a page of its own, closed by the signature block.
    auto* grupo = addGroup(1, [this] { return ChaveGrupoDaLinha(agrupamento, linhas_, atual_); });
    grupo->forceNewPage = true;

    report::Band* det = addBand(report::BandType::Detail, 9);
    det->add<report::Shape>(QRectF(0, 0, w, 0.3), report::ShapeType::HorizontalLine);
    codigo_ = impresso::rotuloArial(*det, QRectF(0, 0.8, 22, 4), QString());
    nome_ = det->add<report::Memo>(QRectF(23, 0.8, 80, 4));
    nome_->font = report::font(QStringLiteral("Arial"), 8);
    nome_->autoStretch = true;
    programado_ = impresso::rotuloArial(*det, QRectF(104, 0.8, 40, 4), QString());
    // Sits under the scheduled time in the same column, from 5 to 8.5 in a band of 9, and
    // stretches for longer text, as the procedure name does.
    justificativa_ = det->add<report::Memo>(QRectF(104, 5, 40, 3.5));
    justificativa_->font = report::font(QStringLiteral("Arial"), 7);
    justificativa_->autoStretch = true;
    material_ = impresso::rotuloArial(*det, QRectF(145, 0.8, 25, 4), QString());
    tipoColeta_ = impresso::rotuloArial(*det, QRectF(171, 0.8, 19, 4), QString());
    det->beforePrint = [this](report::Band&, bool& imprime) {
        // Suppresses the line when the cursor has no row, before linhas_ is indexed; a
        // prescription without chosen exams gets there.
        imprime = atual_ < linhas_.size();
        if (!imprime)
            return;
        const QVariantMap& l = linhas_[atual_];
        // The printed code is the one the query puts together from the service, whereas the
        // grouping uses the item's CODIGOAMB, so the two need not begin alike.
        codigo_->caption = l.value(QStringLiteral("CODIGOPROCEDIMENTO")).toString();
        nome_->lines = QStringList{l.value(QStringLiteral("A_NOME")).toString()};
        const QDateTime p = l.value(QStringLiteral("PROGRAMADO")).toDateTime();
        programado_->caption = p.isValid() ? p.toString(QStringLiteral("dd/MM/yy hh:mm")) : QString();
        // Here the justification belongs to the single item, unlike the one of TFicha_ExamesInt,
        // which is stored once for the request.
        justificativa_->lines = QStringList{WS_UNIDADE::textoDeConteudo(l.value(QStringLiteral("JUSTIFICATIVA")))};
        material_->caption = l.value(QStringLiteral("MATERIALNOME")).toString();
        tipoColeta_->caption = impresso::TipoExameImpresso(l.value(QStringLiteral("TIPOPROC")).toString());
    };

    report::Band* rodapeGrupo = grupo->addFooter(40);
    rodapeGrupo->name = QStringLiteral("Assinaturas");
    const impresso::CarimboSolicitante c = impresso::CriaCarimboSolicitante(*rodapeGrupo, w, true);
    Assinatura = c.assinatura;
    Medico = c.medico;
    Conselho = c.conselho;
    LinhaPaciente = c.linhaPaciente;
    AssinaturaPaciente = c.assinaturaPaciente;

    report::Band* rodape = addBand(report::BandType::PageFooter, 5);
    impresso::rodapeDataHoraPagina(*rodape, 0, 36);
    impresso::rotuloArial(*rodape, QRectF(w - 30, 0.5, 30, 3.5), QStringLiteral("Ficha_ExamesInt1"), 7)->alignment = Qt::AlignRight;

    // Reading is put off until the print starts, so the properties set after construction take
    // effect. The flag is not changed, and an unknown prescription does not cancel the print from
    // here.
    beforePrint = [this](report::Report&, bool&) { InicioImpressao(); };
}

TFicha_ExamesInt1::~TFicha_ExamesInt1() = default;

// Loads the data for one print: header row, items, company, then the captions. The cursor goes
// back to the first row so that the same object can print again.
void TFicha_ExamesInt1::InicioImpressao()
{
    namespace d = WS_UNIDADE;
    atual_ = 0;
    // Everything beyond NOTAMED is joined on the left, so a prescription lacking its professional,
    // admission, insurer or patient still prints, with those fields blank.
    const std::vector<QVariantMap> cab = d::linhasExamesInt1(
        dados_,
        QStringLiteral("SELECT N.A_NOTAMED, N.DATAHORA, N.A_MEDICOS, N.CODIGOCPS, M.A_NOME AS A_NOME1, M.A_CREMEB, "
                       "M.UFCREMEB, M.TIPOCONSELHO, C.A_DATAFAT, C.CODIGOPAC, C.A_CID, C.CODIGOPLA, V.FROMCONVENIO, "
                       "V.A_NOME AS NOMECONVENIO, P.A_NOME, P.NASC, P.MAE, P.SEGURADO FROM NOTAMED N "
                       "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = N.A_MEDICOS) LEFT JOIN CPS1 C ON (C.CODIGOCPS = N.CODIGOCPS) "
                       "LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO) LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                       "WHERE N.A_NOTAMED = :N"),
        {{QStringLiteral("N"), prescricao}});
    // An unknown prescription gives an empty map; the lookups below then return empty values
    // instead of reading a row that is not there.
    const QVariantMap n = cab.empty() ? QVariantMap() : cab.front();
    // The IS NULL test is needed because in SQL a null compared with 'N' is not true, and unmarked
    // exams would be lost. COALESCE does the same for the code: with a null GRUPOSUS and A_CODAMB
    // 40301010 it is still 40301010. Ordering by type and then CODIGOAMB keeps equal group keys
    // next to each other, so a group is not split over separate pages.
    linhas_ = d::linhasExamesInt1(
        dados_,
        QStringLiteral("SELECT E.CODIGOAMB, S.A_NOME, S.A_TIPO, S.TIPOPROC, E.PROGRAMADO, E.JUSTIFICATIVA, "
                       "COALESCE(S.GRUPOSUS, '') || COALESCE(S.A_CODAMB, '') AS CODIGOPROCEDIMENTO, "
                       "MC.NOME AS MATERIALNOME FROM NOTAMED3 E LEFT JOIN SERVICOS S ON (S.CODIGOSERV = E.CODIGOSERV) "
                       "LEFT JOIN MATCOLETA MC ON (MC.INDICE = E.MATERIAL) "
                       "WHERE E.A_NOTAMED = :N AND (E.SELECAO IS NULL OR E.SELECAO <> 'N') "
                       "ORDER BY S.A_TIPO, E.CODIGOAMB, S.A_NOME"),
        {{QStringLiteral("N"), prescricao}});

    // The company dataset is shared through dados_; it is opened here only if needed and is left
    // open afterwards.
    if (!dados_.Empresas->active())
        dados_.Empresas->open();
    // A column absent from the dataset gives an empty caption rather than a null dereference.
    const auto emp = [this](const char* c) {
        db::Field* f = dados_.Empresas->findField(QString::fromLatin1(c));
        return f ? f->asString() : QString();
    };
    empresa_->caption = emp("RAZAOSOCIAL");
    endereco_->caption = emp("ENDERECO");
    cidade_->caption = emp("CIDADE");
    cnpj_->caption = emp("CNPJ");
    telefone_->caption = emp("TELEFONE");
    email_->caption = emp("EMAIL");
    // Cleared first so that a company without a logo does not show the picture loaded by an
    // earlier print.
    logo_->clear();
    if (db::Field* f = dados_.Empresas->findField(QStringLiteral("LOGO")); f && !f->isNull())
        logo_->loadFromData(f->asBytes());

    // A zero prescription leaves the bars and the number empty.
    Barras->text = prescricao ? ZerosEsquerda(prescricao, 12) : QString();
    Numero->caption = prescricao ? QString::number(prescricao) : QString();
    impresso::PoeDataHora(*Data, *Hora, n.value(QStringLiteral("DATAHORA")));
    // The keys are both column names and box keys, and each must exist in the patient box, because
    // indexing a missing one would yield a null label. CONVENIO is set apart since its text comes
    // from NOMECONVENIO.
    for (const char* c : {"CODIGOPAC", "CODIGOCPS", "A_NOME", "SEGURADO", "MAE", "A_CID"})
        valores_[QString::fromLatin1(c)]->caption = n.value(QString::fromLatin1(c)).toString();
    valores_[QStringLiteral("CONVENIO")]->caption = n.value(QStringLiteral("NOMECONVENIO")).toString();
    impresso::PoeNascimentoEIdade(valores_, n);
    // A missing admission converts to 0 and is passed on as such; the bed is looked up anew at
    // each print.
    LeitoAla->caption = impresso::AlaLeitoAgora(dados_, n.value(QStringLiteral("CODIGOCPS")).toInt());
    Medico->caption = n.value(QStringLiteral("A_NOME1")).toString();
    // Joined as council, number and state, for example CRM:12345 / SP.
    Conselho->caption = n.value(QStringLiteral("TIPOCONSELHO")).toString() + QLatin1Char(':') +
                        n.value(QStringLiteral("A_CREMEB")).toString() + QStringLiteral(" / ") +
                        n.value(QStringLiteral("UFCREMEB")).toString();
    assinaPaciente_ = impresso::PacienteAssinaSolicitacao(n);
    // The patient's line and its caption follow one decision, so they appear or disappear
    // together.
    LinhaPaciente->enabled = AssinaturaPaciente->enabled = assinaPaciente_;
}
