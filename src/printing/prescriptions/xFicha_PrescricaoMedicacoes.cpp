// The solution and medication rows of the sheet, the schedule cells of every row and the
// legend of the nursing staff they name.
#include "printing/prescriptions/xFicha_Prescricao.h"
#include "printing/prescriptions/xLinhasFichaPrescricao.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xAlertaKit.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"

namespace {
namespace WS_UNIDADE {

QString valorMed(const QVariantMap& m, const char* nome)
{
    return m.value(QString::fromLatin1(nome)).toString();
}

// An unset parameter reads as off; case and surrounding blanks do not matter.
bool parametroLigadoFicha(const char* chave)
{
    return agenda::Parametro(QString::fromLatin1(chave)).trimmed().toUpper() == QLatin1String("S");
}

}  // namespace WS_UNIDADE
}  // namespace

// A title is an entry of itens_ like the rows, so it must be pushed just before the first row of
// its group.
void TFicha_Prescricao::TituloDoGrupo(int grupo)
{
    ItemFichaPrescricao t;
    t.tipo = ItemFichaPrescricao::Titulo;
    t.grupo = grupo;
    t.texto = TituloGrupoPrescricao(grupo);
    itens_.push_back(t);
}

// Reads the twelve numbered column sets of the row: OK1, QX1 and QC1 go to celulas[0], and OK12,
// QX12 and QC12 to celulas[11]. The start hour and layout must already be set by InicioImpressao.
// Each user found in a cell is passed on to the legend, so a row without cells adds nobody.
void TFicha_Prescricao::PreencheCelulas(ItemFichaPrescricao& item, const QVariantMap& linha)
{
    item.comCelulas = true;
    for (int j = 1; j <= 12; ++j) {
        const QString n = QString::number(j);
        item.celulas[j - 1] = CelulaDoSlot(linha.value(QStringLiteral("OK") + n).toString(),
                                           linha.value(QStringLiteral("QX") + n), linha.value(QStringLiteral("QC") + n), j,
                                           horainicioprescricao, layout_);
        EntraNaLegenda(item.celulas[j - 1].usuario);
    }
}

// Called for each cell, but ListaMed lets a user code through only once, so the name is queried a
// single time however many cells repeat it. Code 0 means the cell names nobody. A code missing
// from USUARIOS still gets a legend line, with name and registration blank.
void TFicha_Prescricao::EntraNaLegenda(int usuario)
{
    if (usuario == 0)
        return;
    // The heading is written with the first user, so a sheet whose cells name nobody keeps an
    // empty legend.
    if (legenda_.isEmpty())
        legenda_ << QStringLiteral("Cód. Aprazador") << QString(53, QLatin1Char('-'));
    const QString codigo = QString::number(usuario);
    if (ListaMed.contains(codigo))
        return;
    ListaMed << codigo;
    db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_NOME, MATRICULA FROM USUARIOS WHERE CODIGO = :C"));
    q.param(QStringLiteral("C")).setValue(usuario);
    q.execute();
    QString nome, matricula;
    if (q.next()) {
        nome = q.value(0).toString();
        matricula = q.value(1).toString();
        q.close();
    }
    legenda_ << QStringLiteral(", ") + codigo + QStringLiteral(" - ") + nome + QStringLiteral(" COREN:") + matricula;
}

// Rows of one composition follow each other in the list, and the separator depends on the
// neighbours. The rows must therefore arrive in SEQUENCIA order, as the query of NotaMed12 gives
// them.
void TFicha_Prescricao::ComporSolucoes(const QList<QVariantMap>& linhas)
{
    namespace d = WS_UNIDADE;
    if (linhas.isEmpty())
        return;
    TituloDoGrupo(GrupoSolucao);
    for (int i = 0; i < linhas.size(); ++i) {
        const QVariantMap& l = linhas[i];
        ItemFichaPrescricao it;
        it.grupo = GrupoSolucao;
        it.texto = TextoSolucaoPrescricao(++contador_, l);
        it.obs = d::valorMed(l, "OBS1");
        it.suspenso = d::valorMed(l, "SUSPENSO").trimmed() == QLatin1String("S");
        // Guards the access to linhas[i + 1]: on the last row the && stops before the index is
        // used.
        const bool temProxima = i + 1 < linhas.size();
        it.separador = SeparadorComposicaoPrescricao(
            i == 0, temProxima, temProxima && IniciaComposicaoPrescricao(d::valorMed(linhas[i + 1], "SOLUCAO")),
            IniciaComposicaoPrescricao(d::valorMed(l, "SOLUCAO")));
        PreencheCelulas(it, l);
        itens_.push_back(it);
    }
}

// Collects the earlier days on which this attendance was prescribed the same kit and leaves the
// count to DiasAntibioticoPrescricao. The cast to DATE with DISTINCT makes two prescriptions on
// one day count once, and the strict comparison leaves out the day of this prescription. The days
// come newest first. Relies on datahora_ and codigocps_ from the header.
QString TFicha_Prescricao::DiasAntibiotico(const QVariantMap& linha)
{
    const QDate dia = datahora_.date();
    db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT DISTINCT CAST(N.DATAHORA AS DATE) FROM NOTAMED2 I "
                            "JOIN NOTAMED N ON (N.A_NOTAMED = I.A_NOTAMED) "
                            "WHERE N.CODIGOCPS = :CODIGOCPS AND I.A_KITS = :KIT AND I.SEQUENCIA <> :SEQ "
                            "AND CAST(N.DATAHORA AS DATE) < :DIA ORDER BY 1 DESC"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps_);
    q.param(QStringLiteral("KIT")).setValue(linha.value(QStringLiteral("A_KITS")));
    q.param(QStringLiteral("SEQ")).setValue(linha.value(QStringLiteral("SEQUENCIA")));
    q.param(QStringLiteral("DIA")).setValue(dia);
    q.execute();
    QList<QDate> dias;
    while (q.next())
        dias << q.value(0).toDate();
    return DiasAntibioticoPrescricao(dia, dias);
}

// Builds the medication rows with their alerts, justifications, antibiotic days and cells. The
// options and the patient's allergies are read once before the loop, as they are the same for each
// row.
void TFicha_Prescricao::ComporMedicacoes(const QList<QVariantMap>& linhas)
{
    namespace d = WS_UNIDADE;
    if (linhas.isEmpty())
        return;
    const OpcoesMedicacaoPrescricao opcoes{d::parametroLigadoFicha("InstPrescricaoUmaUnidade"),
                                           d::parametroLigadoFicha("InstSemMarcaNaoPadronizado")};
    const QSet<int> alergias = AlergiasDoPaciente(dados_, codigopac_);
    TituloDoGrupo(GrupoMedicacao);
    for (int i = 0; i < linhas.size(); ++i) {
        const QVariantMap& l = linhas[i];
        // The number is fixed here because the row text and the justification must quote the same
        // one; a suspended item 7 is justified as 7.
        const int n = ++contador_;
        ItemFichaPrescricao it;
        it.grupo = GrupoMedicacao;
        it.suspenso = d::valorMed(l, "SUSPENSO").trimmed() == QLatin1String("S");
        const int kit = d::valorMed(l, "A_KITS").trimmed().toInt();
        // Rows without a kit skip the lookup and carry neither mark. AlertaKit gives one answer
        // per kit, so allergy and high vigilance are never both set.
        if (kit != 0) {
            const QString alerta = AlertaKit(dados_, kit, alergias);
            it.alergia = alerta == QLatin1String("A");
            it.altaVigilancia = alerta == QLatin1String("V");
        }
        // A justification is wanted only for suspended rows whose body has comVia set. The band is
        // switched on by the row itself, while the text also needs a recorded user who is found in
        // USUARIOS.
        if (it.suspenso && CorpoMedicacao(n, l, opcoes).comVia) {
            BandaJustificativa->enabled = true;
            const QVariant usuario = l.value(QStringLiteral("SUSPENSO_USER"));
            if (!usuario.isNull()) {
                db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
                q.setSql(QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"));
                q.param(QStringLiteral("C")).setValue(usuario);
                q.execute();
                if (q.next()) {
                    const QString nome = q.value(0).toString();
                    q.close();
                    justificativas_ << JustificativaSuspensaoPrescricao(n, nome, l.value(QStringLiteral("SUSPENSO_DATA")),
                                                                        d::valorMed(l, "SUSPENSO_JUSTIF"));
                }
            }
        }
        const bool temProxima = i + 1 < linhas.size();
        it.separador = SeparadorComposicaoPrescricao(
            i == 0, temProxima, temProxima && IniciaComposicaoPrescricao(d::valorMed(linhas[i + 1], "MEDICAMENT")),
            IniciaComposicaoPrescricao(d::valorMed(l, "MEDICAMENT")));
        // The day count costs a query per row, so it is made only for kits marked as antibiotic;
        // the others pass an empty text.
        const QString dias =
            d::valorMed(l, "ANTIBIOTICO").trimmed() == QLatin1String("S") ? DiasAntibiotico(l) : QString();
        it.texto = TextoMedicacaoPrescricao(n, l, opcoes, dias);
        it.obs = d::valorMed(l, "OBS1");
        PreencheCelulas(it, l);
        itens_.push_back(it);
    }
}

// Skips the counting pass, which would otherwise add signature rows for pages that are not being
// printed. Without the digital record or an attendance there is nothing to attach a signature to.
// The keys are those InicioImpressao read for this run.
void TFicha_Prescricao::RodapeAntesDeImprimir()
{
    // One signature row of the electronic record per printed page of the sheet.
    if (counting() || !dados_.ProntuarioDigitalNS || codigocps_ == 0)
        return;
    dados_.AssinaProntuario(codigocps_, cpfMedico_, pageNumber(), QStringLiteral("Ficha_Prescricao"));
}
