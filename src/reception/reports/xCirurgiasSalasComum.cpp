/*
 * Builds the shared parts of the surgery reports: the booking query, the page set-up, the header,
 * group and footer bands, and the look-ups of a patient's attendance and bed. CriaCirurgiasSalas
 * makes a query that selects nothing until DefineCondicaoCirurgias rewrites two of its lines, so
 * these functions and the line constants must change together. The header and footer are laid out
 * from the width the caller passes. The look-ups read through the shared Dados, and
 * AtendimentoCirurgiaPaisagem yields the code and type that LeitoAtualCirurgia takes.
 */
#include "reception/reports/xCirurgiasSalasComum.h"
#include "data/xCorEmpresa.h"

#include <QColor>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xDataSetFatura.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/DataPicture.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "reception/marcacaocirurgica.h"
#include "reception/xFichasMarcacaoBlocos.h"
#include "registry/PacientesListas.h"

namespace {
namespace WS_UNIDADE {

// Zero-based positions in the text of CriaCirurgiasSalas: the SELECT line is 0, WHERE is 11, "AND
// 1 = 0" is 13 and ORDER BY is 14. Adding or removing a line above them shifts both, and the wrong
// line would then be overwritten.
constexpr int kLinhaCondicao = 13, kLinhaOrdem = 14;

}  // namespace WS_UNIDADE
}  // namespace

// The LEFT JOINs keep a booking whose plan, room, procedure or bed has no match, with null names.
// A null A_MEDICOS fails the BETWEEN, so that booking drops out. With both dates on 10 May, rows
// from 00:00 that day up to, but not including, 00:00 on 11 May qualify.
db::DataSet* CriaCirurgiasSalas(TDados& dados, const char* nome)
{
    return DataSetFatura(
        dados, nullptr, nome,
        {"SELECT M.*, C.A_NOME AS NOMECONVENIO, MD.A_NOME AS NOMEMEDICO, SL.NOME AS NOMESALA,",
         "  S0.A_CODAMB AS CODAMB0, S0.A_NOME AS NOMEPROC0, S0.A_PORTE AS PORTE0, S1.A_CODAMB AS CODAMB1,",
         "  S1.A_NOME AS NOMEPROC1, S2.A_CODAMB AS CODAMB2, S2.A_NOME AS NOMEPROC2, S3.A_NOME AS NOMEPROC3,",
         "  S4.A_NOME AS NOMEPROC4, AL.A_NOME AS NOMEALA, LT.A_NOME AS NOMELEITO",
         "FROM MARCACIRURGIA M LEFT JOIN CONVENIO C ON C.CONVENIO = M.CONVENIO",
         "  LEFT JOIN MEDICOS MD ON MD.A_MEDICOS = M.A_MEDICOS",
         // The booking keeps the room's code as text.
         "  LEFT JOIN SALA SL ON CAST(SL.SALA AS VARCHAR(6)) = TRIM(M.SALA)",
         "  LEFT JOIN SERVICOS S0 ON S0.CODIGOSERV = M.CODIGOPROC LEFT JOIN SERVICOS S1 ON S1.CODIGOSERV = M.CODIGOPROC1",
         "  LEFT JOIN SERVICOS S2 ON S2.CODIGOSERV = M.CODIGOPROC2 LEFT JOIN SERVICOS S3 ON S3.CODIGOSERV = M.CODIGOPROC3",
         "  LEFT JOIN SERVICOS S4 ON S4.CODIGOSERV = M.CODIGOPROC4",
         "  LEFT JOIN ALAS AL ON AL.A_ALA = M.A_ALA LEFT JOIN LEITOS LT ON LT.LEITO = M.A_LEITO",
         // Whole days at both ends, whatever time the booking's date carries.
         "WHERE M.DATA >= CAST(:data1 AS DATE) AND M.DATA < DATEADD(1 DAY TO CAST(:data2 AS DATE))",
         "  AND M.A_MEDICOS BETWEEN :MEDICO1 AND :MEDICO2",
         // Until a caller sets its condition, nothing is selected.
         "  AND 1 = 0", "ORDER BY M.DATA, M.HORA"});
}

void PaginaCirurgias(report::Report& r, bool paisagem)
{
    r.page.setPaper(report::Paper::A4);
    // Without paisagem the orientation stays as the report already had it.
    if (paisagem)
        r.page.orientation = report::Orientation::Landscape;
    r.page.margins = {10, 8, 10, 10};
}

// The text is decoded as UTF-8 so that accented titles print correctly, and the label is returned
// for further adjustment.
report::Label* RotuloCirurgias(report::Band& b, qreal x, qreal y, qreal w, const char* texto)
{
    auto* l = b.addLabel(QRectF(x, y, w, 4), QString::fromUtf8(texto));
    l->font = report::font(QStringLiteral("Arial"), 7, report::Bold);
    return l;
}

void TitulosCirurgias(report::Band& banda, std::initializer_list<TituloCirurgias> titulos)
{
    for (const auto& t : titulos)
        RotuloCirurgias(banda, t.x, 0.5, t.w, t.texto);
}

// Room then day matches the order DefineCondicaoCirurgias writes for porSala. Sorted by date
// first, the rows of one room would not stay together.
void GruposSalaEDiaCirurgias(report::Report& r, db::DataSet* c)
{
    report::GroupBand* sala = r.addGroup(6, report::fieldValue(c, QStringLiteral("SALA")));
    RotuloCirurgias(*sala, 0, 1, 12, "Sala :");
    sala->add<report::DataText>(QRectF(12, 1, 80, 4), c, QStringLiteral("NOMESALA"));
    // The key is the date alone, so bookings at different times of one day share a group.
    report::GroupBand* data = r.addGroup(5, [c] { return QVariant(c->field(QStringLiteral("DATA")).asDate()); });
    RotuloCirurgias(*data, 4, 0.5, 12, "Data :");
    data->add<report::DataText>(QRectF(16, 0.5, 24, 4), c, QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy"));
}

// Leaves the dataset closed with its text and parameters ready; opening it is up to the caller.
// Both lines are rewritten whole, so filters from an earlier call do not pile up.
void DefineCondicaoCirurgias(db::DataSet& c, const ImpressaoCirurgias& p)
{
    namespace u = WS_UNIDADE;
    QString condicao;
    // Types other than 1 and 2 add no condition, so bookings of every type come through.
    if (p.tipoCirurgia == 1 || p.tipoCirurgia == 2)
        condicao += QStringLiteral("  AND M.TIPOCIRURGIA = :TIPOCIRURGIA");
    if (!p.status.isEmpty())
        condicao += QStringLiteral("  AND M.FEITO = :FEITO");
    // Only the hour is reversed; rooms and days still ascend.
    const QString hora = p.horaDescendente ? QStringLiteral("M.HORA DESC") : QStringLiteral("M.HORA");
    c.close();
    // This also removes "AND 1 = 0": with no filter the line becomes empty and the whole period is
    // selected for the doctors in range. With type 1 and a status, both conditions share this
    // line, kept apart by their leading spaces.
    c.sql().setLine(u::kLinhaCondicao, condicao);
    c.sql().setLine(u::kLinhaOrdem, p.porSala ? QStringLiteral("ORDER BY M.SALA, M.DATA, ") + hora
                                              : QStringLiteral("ORDER BY M.DATA, ") + hora);
    // Values follow the text because TIPOCIRURGIA and FEITO exist only when their conditions were
    // added. The tests below must stay the same as those above.
    c.param(QStringLiteral("data1")).setValue(p.data1);
    c.param(QStringLiteral("data2")).setValue(p.data2);
    c.param(QStringLiteral("MEDICO1")).setValue(p.medico1);
    c.param(QStringLiteral("MEDICO2")).setValue(p.medico2);
    if (p.tipoCirurgia == 1 || p.tipoCirurgia == 2)
        c.param(QStringLiteral("TIPOCIRURGIA")).setValue(p.tipoCirurgia);
    if (!p.status.isEmpty())
        c.param(QStringLiteral("FEITO")).setValue(p.status);
}

// The type and date labels start empty for the caller to fill. W_TIPOS is created only with
// comTipo, so other callers must not write to it.
CabecalhoCirurgias CriaCabecalhoCirurgias(report::Report& r, qreal largura, const QString& titulo, bool comTipo)
{
    CabecalhoCirurgias c;
    report::Band* cab = c.banda = r.addBand(report::BandType::PageHeader, 40);
    db::DataSet* e = Dados->Empresas;
    const auto rotulo = [cab](qreal x, qreal y, qreal w, const char* texto) {
        cab->addLabel(QRectF(x, y, w, 4), QString::fromUtf8(texto))->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    };
    cab->add<report::DataPicture>(QRectF(0, 0, 30, 22), e, QStringLiteral("LOGO"))->stretch = true;
    auto* razao = cab->add<report::DataText>(QRectF(34, 0, 150, 5), e, QStringLiteral("RAZAOSOCIAL"));
    razao->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    rotulo(34, 5, 16, "Endereço:");
    cab->add<report::DataText>(QRectF(50, 5, 130, 4), e, QStringLiteral("ENDERECO"));
    rotulo(34, 9, 16, "Cidade..:");
    cab->add<report::DataText>(QRectF(50, 9, 130, 4), e, QStringLiteral("CIDADE"));
    rotulo(34, 13, 16, "CNPJ:");
    cab->add<report::DataText>(QRectF(50, 13, 60, 4), e, QStringLiteral("CNPJ"));
    rotulo(34, 17, 16, "Telefone:");
    cab->add<report::DataText>(QRectF(50, 17, 60, 4), e, QStringLiteral("TELEFONE"));
    rotulo(34, 21, 16, "E-mail..:");
    cab->add<report::DataText>(QRectF(50, 21, 100, 4), e, QStringLiteral("EMAIL"));
    cab->add<report::Shape>(QRectF(0, 26, largura, 1), report::ShapeType::HorizontalLine);
    c.Titulo = cab->addLabel(QRectF(0, 28, largura, 6), titulo);
    c.Titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    c.Titulo->alignment = Qt::AlignHCenter;
    if (comTipo) {
        c.W_TIPOS = cab->addLabel(QRectF(0, 34, 80, 5), QString());
        c.W_TIPOS->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    }
    // Placed back from the right edge: with largura 190, "Data:" starts at 120, the first date at
    // 130, "até" at 154 and the last date at 162, ending at 186.
    rotulo(largura - 70, 34, 10, "Data:");
    c.w_DataInicial = cab->addLabel(QRectF(largura - 60, 34, 24, 4), QString());
    cab->addLabel(QRectF(largura - 36, 34, 8, 4), QStringLiteral("até"));
    c.w_DataFinal = cab->addLabel(QRectF(largura - 28, 34, 24, 4), QString());
    return c;
}

report::Band* CriaRodapeCirurgias(report::Report& r, qreal largura, const QString& nome, bool comUsuario)
{
    report::Band* rodape = r.addBand(report::BandType::PageFooter, 10);
    rodape->add<report::Shape>(QRectF(0, 0, largura, 1), report::ShapeType::HorizontalLine);
    rodape->add<report::SystemData>(QRectF(0, 2, 30, 4), report::SystemKind::Time, QStringLiteral("Horário: "));
    rodape->add<report::SystemData>(QRectF(32, 2, 30, 4), report::SystemKind::Date, QStringLiteral("Data: "));
    if (comUsuario)
        rodape->add<report::DataText>(QRectF(66, 2, 70, 4), Dados->Vendedor, QStringLiteral("A_NOME"));
    rodape->addLabel(QRectF(largura - 80, 2, 50, 4), nome)->font = report::font(QStringLiteral("Arial"), 6);
    rodape->add<report::SystemData>(QRectF(largura - 26, 2, 26, 4), report::SystemKind::PageNumber, QStringLiteral("Página:"));
    return rodape;
}

QColor CorListaCirurgias()
{
    return LeCorDaEmpresa("CORRELATORIO").ou();
}

// MAX gives one row even when nothing matches, and its null becomes 0, meaning no attendance.
// Among those from dia onwards the highest code wins, not the latest date.
int AtendimentoCirurgiaRetrato(int codigopac, const QDate& dia)
{
    return agenda::Valor(*Dados,
                         QStringLiteral("SELECT MAX(CODIGOCPS) FROM CPS1 WHERE CODIGOPAC = :P AND CODIGOPLA IN (3, 7)"
                                        " AND A_DATAFAT >= CAST(:D AS DATE)"),
                         {{QStringLiteral("P"), codigopac}, {QStringLiteral("D"), dia}})
        .toInt();
}

// Looks the other way from AtendimentoCirurgiaRetrato: attendances dated up to the end of dia that
// still have no DATASAIDA. The highest code wins, and {0, 0} means none was found.
std::pair<int, int> AtendimentoCirurgiaPaisagem(int codigopac, const QDate& dia)
{
    const QVariant codigo = agenda::Valor(
        *Dados,
        QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPS1 WHERE CODIGOPAC = :P AND CODIGOPLA IN (3, 7)"
                       " AND DATASAIDA IS NULL AND A_DATAFAT < DATEADD(1 DAY TO CAST(:D AS DATE)) ORDER BY CODIGOCPS DESC"),
        {{QStringLiteral("P"), codigopac}, {QStringLiteral("D"), dia}});
    if (codigo.isNull())
        return {0, 0};
    const int tipo = agenda::Valor(*Dados, QStringLiteral("SELECT CODIGOPLA FROM CPS1 WHERE CODIGOCPS = :C"),
                                   {{QStringLiteral("C"), codigo}})
                         .toInt();
    return {codigo.toInt(), tipo};
}

// Types 0, 1 and 2 answer "Emergência" without looking for a bed, and 0 is also what
// AtendimentoCirurgiaPaisagem returns when it finds nothing. Types 3 and 7, the ones it searches
// for, go on to the bed.
QString LeitoAtualCirurgia(int codigocps, int tipo)
{
    if (QString::number(tipo) <= QLatin1String("2"))
        return QStringLiteral("Emergência");
    const TDados::Conexoes& c = Dados->conexoes();
    // The bed is the one held now, not on the day of the surgery, so a later print may show
    // another.
    const LeitoMomento l = LeitoNoMomento(*c.Fatura, c.TransFatura, codigocps, QDateTime::currentDateTime());
    // Bed code 0 counts as no bed, which gives an empty text instead of a lone comma.
    if (!l.encontrado || l.leito == 0)
        return {};
    return l.nomeAla.trimmed() + QLatin1Char(',') + l.nomeLeito.trimmed();
}
