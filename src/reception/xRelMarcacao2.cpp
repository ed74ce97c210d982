/*
 * Lists appointments grouped by plan, professional and day. The constructor passes the SQL and its
 * default order to the base class, then adds the groups and columns; cells come straight from
 * fields or from one callback, which calls Leito for the last column. Each row with a patient
 * therefore costs extra queries while it prints. The row number is the base's contador_, moved on
 * here for confirmed rows.
 */
#include "reception/xRelMarcacao2.h"

#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "reception/xRelMarcacaoMoldura.h"

namespace {
namespace WS_UNIDADE {

// An order given to Prepara takes the place of the default, and the rows of one group must still
// come together in it, or the same plan, professional or day would get several headers. The inner
// join leaves out an appointment whose professional is not in MEDICOS; the other joins keep the
// row with blank names.
const char* const kPorPlano =
    "SELECT Marcacao.A_MEDICOS, Marcacao.DATA, Marcacao.HORA, Marcacao.PACIENTE, Marcacao.CODIGOPAC,\n"
    "  Marcacao.OBSERVACAO, Marcacao.CONVENIO, Marcacao.CONFIRMADO, Marcacao.DATAUSER2,\n"
    "  MEDICOS.A_NOME AS NOME_MEDICO, GRUPOMED.A_NOMEGRUPO, CONVENIO.A_NOME, SERVICOS.A_NOME AS A_NOME1,\n"
    "  ALTERADOR.A_NOME AS NOME_USER2, PACIENTE.MATRICULA\n"
    "FROM MARCACAO Marcacao\n"
    "INNER JOIN MEDICOS ON (MEDICOS.A_MEDICOS = Marcacao.A_MEDICOS)\n"
    "LEFT JOIN GRUPOMED ON (GRUPOMED.A_GRUPOM = MEDICOS.A_GRUPOM)\n"
    "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = Marcacao.CONVENIO)\n"
    "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = Marcacao.CODIGOPROC)\n"
    "LEFT JOIN USUARIOS ALTERADOR ON (ALTERADOR.CODIGO = Marcacao.USER2)\n"
    "LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = Marcacao.CODIGOPAC)\n"
    "WHERE %1\n"
    "ORDER BY %2";

}  // namespace WS_UNIDADE
}  // namespace

TRelMarcacao2::TRelMarcacao2(TDados& dados)
    : TRelListaMarcacao(dados, QStringLiteral("Relatório de Marcação de Consulta"), QStringLiteral("RelMarcacao2"), true,
                        WS_UNIDADE::kPorPlano,
                        QStringLiteral("CONVENIO.A_NOME, Marcacao.CONVENIO, MEDICOS.A_NOME, Marcacao.A_MEDICOS, "
                                       "Marcacao.DATA, Marcacao.HORA"))
{
    using report::px;
    // Breaks on the plan's code, not its name, so two plans called alike stay apart. The default
    // order puts the code after the name for the same reason.
    auto* plano = addGroup(px(22), report::fieldValue(Query1, QStringLiteral("CONVENIO")));
    plano->name = QStringLiteral("GrupoConvenio");
    formas1_.push_back(plano->add<report::Shape>(QRectF(0, px(4), px(12), px(12)), report::ShapeType::Rectangle));
    auto* rotulo = plano->addLabel(QRectF(px(16), px(3), px(70), px(14)), QStringLiteral("convênio:"));
    rotulo->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    auto* nome = plano->addLabel(QRectF(px(90), px(3), px(300), px(14)), {});
    nome->font = rotulo->font;
    nome->onPrint = [this](report::TextControl&, QString& s) { s = Query1->field(QStringLiteral("A_NOME")).asString(); };
    textos1_.insert(textos1_.end(), {rotulo, nome});
    GrupoProfissional(QStringLiteral("Profissional:"), false);
    auto* data = GrupoData();
    auto* det = Detalhe(data,
                        {{"Ord.", 0, 30, nullptr},
                         {"Hora", 32, 40, "HORA", "hh:nn"},
                         {"Cod. Pac.", 74, 50, "CODIGOPAC"},
                         {"Paciente", 126, 200, "PACIENTE"},
                         {"Marcado", 328, 55, "DATAUSER2", "dd/mm/yy"},
                         {"Procedimento", 385, 140, "A_NOME1"},
                         {"Observação", 527, 180, nullptr, nullptr, true},
                         {"User", 709, 80, "NOME_USER2"},
                         {"Leito", 791, 200, nullptr}},
                        [this](int coluna) -> QString {
                            // Only columns declared without a field come here: 0, 6 and 8. The
                            // numbers are positions in the list above, so inserting a column means
                            // changing them.
                            if (coluna == 0)
                                return QString::number(contador_);
                            if (coluna == 6)
                                return ObservacaoMarcacao(*Query1);
                            const db::Field& p = Query1->field(QStringLiteral("CODIGOPAC"));
                            return p.isNull() || Query1->field(QStringLiteral("PACIENTE")).asString().trimmed().isEmpty()
                                       ? QString()
                                       : Leito(p.asInteger());
                        });
    QRImage1 = det->add<report::Shape>(QRectF(px(995), 0, px(16), px(16)), report::ShapeType::Circle);
    QRImage1->brush = QColor(0, 160, 0);
    // Only the confirmed appointments are numbered; the others keep the last number.
    det->beforePrint = [this](report::Band& banda, bool&) {
        // The note in column 6 can make the band grow, so the height goes back to its base before
        // each row.
        banda.height = report::px(18);
        const bool confirmado = Query1->field(QStringLiteral("CONFIRMADO")).asString() == QLatin1String("S");
        QRImage1->enabled = confirmado;
        // Counting from zero, three rows that are confirmed, unconfirmed and confirmed print 1, 1
        // and 2.
        if (confirmado)
            ++contador_;
    };
}

// MAX picks the highest stay code, so with stays 120 and 145 open the bed of 145 is looked up.
// With no open stay MAX still returns one row, holding null, which is why the null test gives the
// empty text.
QString TRelMarcacao2::Leito(int codigopac) const
{
    const TDados::Conexoes& c = dados_.conexoes();
    const QVariant internacao =
        db::scalar(*c.Fatura,
                   QStringLiteral("SELECT MAX(CODIGOCPS) FROM CPS1 WHERE CODIGOPAC = :P AND CODIGOPLA IN (3, 7) "
                                  "AND DATASAIDA IS NULL"),
                   {{QStringLiteral("P"), codigopac}}, c.TransFatura);
    if (internacao.isNull())
        return {};
    return LeitoNoMomento(*c.Fatura, c.TransFatura, internacao.toInt(), QDateTime::currentDateTime()).texto();
}
