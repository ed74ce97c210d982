/*
 * Checks and tidies the values typed into a patient's record. The functions keep no state and open
 * no window: some return a warning text or a flag, others a corrected value. VerificaTelefone
 * expects what NormalizaTelefone returns, and VerificaMatricula what LimpaMatricula returns, so
 * the cleaning comes first. The sex and the parents rest on one shared test of the first name's
 * last letter.
 */
#include "registry/PacientesRegras.h"

#include <algorithm>

#include "core/xRotinasDatas.h"
#include "core/xRotinasTexto.h"

namespace {
namespace WS_UNIDADE {

const QString kAbreviacao = QStringLiteral("Não é Permitida a abreviação do nome");

// A blank, one letter other than E, a blank.
bool letraIsolada(const QString& nome)
{
    // The signed size makes names shorter than three characters skip the loop. "JOAO A SILVA"
    // matches at i = 4; a letter at the very end, as in "JOAO A", has no blank after it and
    // passes.
    for (qsizetype i = 0; i + 2 < nome.size(); ++i) {
        const QChar letra = nome.at(i + 1);
        const bool az = (letra >= QLatin1Char('A') && letra <= QLatin1Char('Z')) ||
                        (letra >= QLatin1Char('a') && letra <= QLatin1Char('z'));
        if (nome.at(i) == QLatin1Char(' ') && nome.at(i + 2) == QLatin1Char(' ') && az && letra.toUpper() != QLatin1Char('E'))
            return true;
    }
    return false;
}

// The last letter of the first word is A or I: a woman's name.
bool primeiroNomeFeminino(const QString& nome)
{
    const QString primeiro = nome.trimmed().section(QLatin1Char(' '), 0, 0);
    if (primeiro.isEmpty())
        return false;
    const QChar ultima = primeiro.back().toUpper();
    return ultima == QLatin1Char('A') || ultima == QLatin1Char('I');
}

}  // namespace WS_UNIDADE
}  // namespace

QString NomeParaRegras(const QString& nome)
{
    return TiraAcentos(nome).trimmed();
}

AvisoNome VerificaNomePaciente(const QString& nome, bool militarEditando)
{
    namespace d = WS_UNIDADE;
    // Trimmed first, so a blank typed before or after a single name does not count as a second
    // word.
    const QString n = NomeParaRegras(nome);
    if (!n.contains(QLatin1Char(' ')))
        return {QStringLiteral("Não é possivel utilizar apenas 1 nome\rNome do paciente deve ter no mínimo 2 nomes"), true};
    QString aviso;
    if (n.contains(QLatin1Char('.')))
        aviso = d::kAbreviacao;
    else if (n.contains(QStringLiteral("  ")))
        aviso = QStringLiteral("Não é Permitida a utilização de Espaço Duplo");
    else if (d::letraIsolada(n))
        aviso = d::kAbreviacao;
    return {aviso, !aviso.isEmpty() && !militarEditando};
}

QString SexoPeloNome(const QString& nome)
{
    return WS_UNIDADE::primeiroNomeFeminino(nome) ? QStringLiteral("F") : QStringLiteral("M");
}

void PaisPeloTitular(const QString& titular, const QString& nome, const QString& maeTitular, QString& mae,
                     QString& pai)
{
    if (maeTitular == QLatin1String("X") || titular == nome)
        return;
    // With "MARIA SOUZA" as holder, mae takes that name whatever it held before, while pai gets a
    // blank only if it was empty.
    const bool mulher = maeTitular == QLatin1String("S") || WS_UNIDADE::primeiroNomeFeminino(titular);
    QString& titularDe = mulher ? mae : pai;
    QString& outro = mulher ? pai : mae;
    titularDe = titular;
    if (outro.isEmpty())
        outro = QStringLiteral(" ");
}

bool LimpaPaisPelaIdade(const QDate& nasc, const QDate& hoje)
{
    // At exactly 15 the answer is still false; an invalid birth date also gives false.
    return nasc.isValid() && IdadeAnos(hoje, nasc) > 15;
}

QString NormalizaTelefone(const QString& texto)
{
    // Typed as people write it ("(73) 3231-4455"): only its digits are kept.
    const bool pontuado = std::any_of(texto.cbegin(), texto.cend(), [](QChar c) {
        return !c.isDigit() && c != QLatin1Char(' ');
    });
    QString s = pontuado ? SoDigitos(texto) : texto;
    // An area code and eight digits with nothing after them: the blank the stored form
    // puts after the area code still goes in.
    if (s.size() == 10 && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isDigit(); }))
        s += QLatin1Char(' ');
    // Takes up to eleven characters after the 0: "07332314455" becomes "7332314455 ", which the
    // last step turns into "73 32314455".
    if (s.startsWith(QLatin1Char('0')))
        s = s.mid(1, 11) + QLatin1Char(' ');
    const bool terceiroPreenchido = s.size() >= 3 && s.at(2) != QLatin1Char(' ');
    const bool decimoPrimeiroVazio = s.size() >= 11 && s.at(10) == QLatin1Char(' ');
    // Needs a filled third position and a blank eleventh one, so "73 32314455" comes out unchanged
    // when it is normalised again.
    if (terceiroPreenchido && decimoPrimeiroVazio && s.trimmed().size() > 3)
        s = s.left(2) + QLatin1Char(' ') + s.mid(2, 8);
    return s;
}

QString VerificaTelefone(const QString& normalizado, bool celular)
{
    if (celular || normalizado.trimmed().size() == 11)
        return {};
    return QStringLiteral("Número do telefone deve ter 11 digitos");
}

QString LimpaMatricula(const QString& texto)
{
    return TiraAspas(texto);
}

QString VerificaMatricula(const QString& matricula, bool somenteSUS)
{
    if (!somenteSUS)
        return {};
    for (QChar c : matricula)
        if (!c.isDigit())
            return QStringLiteral("Favor digitar no campo Mat/CNS somente números");
    return {};
}
