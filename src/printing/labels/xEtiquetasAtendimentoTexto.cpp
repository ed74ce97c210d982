// The dot-matrix layouts of the attendance record: the attendance label, the simple label,
// the two-up inpatient label, the continuous-form sheet and the laboratory request receipt.
#include <QChar>

#include "core/xRotinasDatas.h"
#include "core/xRotinasTexto.h"
#include "printing/labels/xEtiquetasAtendimento.h"
#include "printing/labels/xEtiquetasAtendimentoValores.h"

namespace {
namespace WS_UNIDADE {

// SI stays in force until DC2 is sent, so a line ending in SI leaves the lines after it condensed
// too.
const QString SI = QString(QChar(15));    // condensed on
const QString DC2 = QString(QChar(18));   // condensed off
const QString SUB = QString(QChar(26));

}  // namespace WS_UNIDADE
}  // namespace

namespace EtiquetasAtendimento {

namespace valores {

QString data(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString idade(const OpcoesEtiqueta& o, const QDate& referencia, const QDate& nascimento)
{
    // Both age functions take the reference date first and the birth date second; both are QDate,
    // so a swap would still compile. The whole years come back without a unit.
    return o.idadeCompleta ? IdadeExtenso(referencia, nascimento) : QString::number(IdadeAnos(referencia, nascimento));
}

QString chave(const DadosEtiquetaAtendimento& d)
{
    // Plain decimal with no leading zeros; BancadasZPL does its own padding for its barcode.
    return QString::number(d.codigocps);
}

}  // namespace valores

QString TipoLeito(int tipo)
{
    static const char* const nomes[] = {"U.T.I.",     "Semi-Intensiva", "Apto. Simples",    "Apto. Luxo",
                                        "Enfermaria", "Emergência",     "Centro Cirurgico", "Day Hospital"};
    // Types count from 1: 1 gives nomes[0], "U.T.I.", and 8 gives nomes[7], "Day Hospital". Zero,
    // negatives and 9 upwards give an empty string. The limit 8 must follow the length of the
    // table.
    return tipo >= 1 && tipo <= 8 ? QString::fromUtf8(nomes[tipo - 1]) : QString();
}

// Builds one copy of nine lines and returns it twice, 18 lines in all, unless fromconvenio is 10,
// which gets a single copy.
QStringList Atendimento(const DadosEtiquetaAtendimento& d, const OpcoesEtiqueta& o)
{
    namespace x = WS_UNIDADE;
    using valores::texto;
    // The comparison with "SUS" is exact and made on the raw plan name, so another case or a
    // trailing blank selects codigopac.
    const QString codigo = texto(d.convenioNome == QLatin1String("SUS") ? d.matricula : d.codigopac);
    // Each part is trimmed so that padding in the stored value doesn't push the separators away.
    // The separators stay even when a part is empty.
    const QString lugar = texto(d.bairro).trimmed() + QStringLiteral(", ") + texto(d.cidade).trimmed() +
                          QLatin1Char('/') + texto(d.uf) + QStringLiteral(" CEP:") + texto(d.cep);
    // The age is taken at datafat, not at the current day, so a later reprint shows the same age.
    // InternadoDupla uses o.agora instead.
    const QString idade = o.idadeCompleta ? IdadeExtenso(d.datafat, d.nasc)
                                          : QString::number(IdadeAnos(d.datafat, d.nasc)) + QStringLiteral(" anos");
    // Condensed mode is switched off just for the patient code and back on at the end of the first
    // line, so the rest of the copy prints condensed. The two empty lines at the end are part of
    // its height: the second copy starts nine lines below the first.
    const QStringList copia{
        x::SI + QStringLiteral("DATA:") + valores::data(d.datafat) + QLatin1Char(' ') +
            d.hora.toString(QStringLiteral("hh:mm")) + x::DC2 + QStringLiteral("  Cod Pac: ") + codigo + x::SI,
        CompletaDireita(texto(d.nome), 50) + QStringLiteral("CPS: ") + valores::chave(d),
        QStringLiteral("ENDERECO:") + texto(d.endereco),
        Replica(QStringLiteral(" "), 9) + lugar,
        QStringLiteral("SEXO:") + texto(d.sexo) + QStringLiteral(" IDADE:") + idade,
        QStringLiteral("CONVENIO:") + texto(d.textoConvenio),
        QStringLiteral("Titular:") + texto(d.segurado) + QStringLiteral("MATRICULA:") + texto(d.matriculaCps),
        QString(),
        QString(),
    };
    return d.fromconvenio == 10 ? copia : copia + copia;
}

// Returns eight lines whatever the data, so the label's height doesn't change.
QStringList Simples(const DadosEtiquetaAtendimento& d)
{
    namespace x = WS_UNIDADE;
    using valores::texto;
    const QString empresa = texto(d.razaoSocial).left(27);
    // Accents go before the padding, so the width of 50 is counted on the text that is printed.
    const QString nome = CompletaDireita(TiraAcentos(texto(d.nome)), 50);
    // For these two values of principal the date line is replaced by an empty line, not removed,
    // which keeps the eight lines.
    const bool semData = d.principal == QLatin1String("40808033") || d.principal == QLatin1String("32080050");
    return {QString(),
            QString(),
            QStringLiteral("  ") + x::SI + empresa + x::SI,
            QString(),
            QStringLiteral("  Sr(a).: ") + x::SI + nome + x::SI,
            QString(),
            semData ? QString() : QStringLiteral("  ") + x::SI + QStringLiteral("Data..: ") + valores::data(d.datafat) + x::SI,
            QString()};
}

// Prints the same label quantidade times, two side by side on each pass. A quantity of 3 gives one
// pair and one single: two passes of five text lines and a spacer, then the closing SUB, 13 lines.
// Zero or less gives the SUB line alone.
QStringList InternadoDupla(const DadosEtiquetaAtendimento& d, const OpcoesEtiqueta& o, int quantidade)
{
    namespace x = WS_UNIDADE;
    using valores::texto;
    const QString nome = texto(d.nome).left(40);
    const QString plano = texto(d.convenioNome).left(20);
    const QString cps = valores::chave(d).left(9);
    const QString idade = valores::idade(o, o.agora.date(), d.nasc);
    const QString medico = texto(d.nomeMedico).left(27);
    const QString leito = texto(d.leito) + QLatin1Char('-') + texto(d.tipoLeito);
    // One row per printed line. The captions are six characters each so that the values line up.
    // The left value is padded to 30, which puts the right copy after 6 + 30 + 1 = 37 characters;
    // the right value has its own width, 29 for the bed.
    const struct {
        QString rotulo;
        QString valor;
        int larguraDireita;
    } linhas[] = {
        {QStringLiteral("Nome.:"), nome, 30},
        {QStringLiteral("Leito:"), leito, 29},
        {QStringLiteral("Data.:"), valores::data(d.datafat) + QStringLiteral("  CPS.:") + cps, 30},
        {QStringLiteral("Conv.:"), plano + QStringLiteral(" Idade:") + idade, 30},
        {QStringLiteral("Dr(a):"), medico, 30},
    };
    QStringList saida;
    // An odd quantity ends with restantes at 1, where par is false and the right half is left out;
    // the next step takes it to -1 and ends the loop.
    for (int restantes = quantidade; restantes > 0; restantes -= 2) {
        const bool par = restantes >= 2;
        for (const auto& l : linhas) {
            QString linha = l.rotulo + CompletaDireita(l.valor, 30);
            if (par)
                linha += QLatin1Char(' ') + l.rotulo + CompletaDireita(l.valor, l.larguraDireita);
            saida << linha;
        }
        saida << QStringLiteral(" ");
    }
    saida << x::SUB;
    return saida;
}

// Places the values by line and column with no captions. The sheet is 72 lines for any data: four
// before the first values, eight down to the last DC2 and 60 empty ones. A line added above must
// be taken from the 60 or the next sheet starts lower.
QStringList FichaContinua(const DadosEtiquetaAtendimento& d, const OpcoesEtiqueta& o)
{
    namespace x = WS_UNIDADE;
    using valores::texto;
    const QString m = QStringLiteral("   ");
    const QString tel = texto(d.telefone);
    const QString cep = texto(d.cep);
    QStringList l{x::DC2, QString(), QString(), QString()};
    l << m + CompletaDireita(texto(d.codigopacCps), 13) + CompletaDireita(valores::chave(d), 16) +
             CompletaDireita(o.agora.toString(QStringLiteral("dd/MM/yy hh:mm")), 14) + QLatin1Char(' ') +
             CompletaDireita(texto(d.convenioNome), 16) + QLatin1Char(' ') +
             QString::number(IdadeAnos(d.datafat, d.nasc))
      << QString();
    // The telephone is cut by position: character 0 is skipped, two are the area code, then four
    // and four. "07133334444" becomes "(71) 3333-4444", exactly the 14 of its column. An empty
    // number leaves just the punctuation.
    l << m + CompletaDireita(texto(d.matriculaCps), 30) + CompletaDireita(texto(d.identidade), 20) +
             CompletaDireita(texto(d.sexo), 6) +
             CompletaDireita(QLatin1Char('(') + tel.mid(1, 2) + QStringLiteral(") ") + tel.mid(3, 4) +
                                 QLatin1Char('-') + tel.mid(7, 4),
                             14);
    l << m + CompletaDireita(texto(d.nome), 55) + valores::data(d.datafat).left(10) << QString();
    l << m + texto(d.endereco).trimmed() + QStringLiteral(", ") + texto(d.numero).trimmed() + QLatin1Char(' ') +
             texto(d.complemento).trimmed();
    // The postal code is expected as eight bare digits: "40000123" becomes "40.000-123". One
    // stored with its own punctuation would be cut in the wrong places.
    l << m + CompletaDireita(texto(d.bairro), 16) + QStringLiteral("   ") + CompletaDireita(texto(d.uf), 6) +
             CompletaDireita(cep.mid(0, 2) + QLatin1Char('.') + cep.mid(2, 3) + QLatin1Char('-') + cep.mid(5, 3), 17) +
             CompletaDireita(texto(d.segurado), 30);
    l << x::DC2;
    for (int i = 0; i < 60; ++i)
        l << QString();
    return l;
}

// Builds the receipt in order: company head, patient, exams, delivery hours and a feed. The text
// is laid out for 45 columns, the length of both rules.
QStringList ComprovanteLab(const DadosEtiquetaAtendimento& d, const std::vector<QStringList>& exames)
{
    namespace x = WS_UNIDADE;
    using valores::texto;
    // Cleans the value for the text printer first and strips the accents from the result.
    const auto semAcento = [](const QString& v) { return TiraAcentos(texto(v)); };
    const QString igual = Replica(QStringLiteral("="), 45);
    const QString traco = Replica(QStringLiteral("-"), 45);
    QStringList l{
        x::SI,
        CompletaDireita(semAcento(d.razaoSocial), 45),
        CompletaDireita(semAcento(d.empresaEndereco), 45),
        CompletaDireita(semAcento(d.empresaBairro + QLatin1Char('-') + d.empresaCidade + QLatin1Char(' ') + d.empresaUf),
                        45),
        QStringLiteral("Telefone: ") + texto(d.empresaTelefone),
        igual,
        CompletaDireita(QStringLiteral("SOLICITACAO DE EXAME DE LABORATORIO"), 45),
        QStringLiteral(" "),
        QStringLiteral("Nome..: ") + semAcento(d.nomeCps.left(32)),
        QStringLiteral("Sexo..: ") + texto(d.sexoCps),
        QStringLiteral("CPS...: ") + valores::chave(d) + QStringLiteral(" Data: ") + valores::data(d.datafat),
        QStringLiteral("Matri.: ") + texto(d.matriculaCps),
        traco,
    };
    // The benches are run together: their exams follow one another with no line between groups.
    // Without exams the two dashed rules come next to each other.
    for (const QStringList& bancada : exames)
        for (const QString& e : bancada)
            l << texto(e);
    l << traco << QStringLiteral("Entrega de Resultado:") << QStringLiteral("Segunda a Quinta de 10:00 às 16:00")
      << QStringLiteral("Sexta-feira de 10:00 ás 15:00") << igual << QStringLiteral("AMAR E SERVIR")
      << QStringLiteral("QUARELSOFT-Tovane Informática-") + texto(d.versao);
    // Six empty lines feed the paper on past the last printed line.
    for (int i = 0; i < 6; ++i)
        l << QString();
    return l;
}

}  // namespace EtiquetasAtendimento
