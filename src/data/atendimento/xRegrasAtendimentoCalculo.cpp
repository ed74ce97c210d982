// The computed columns of the attendance header: the names of the attendance kind, care
// kind and accommodation, and the body-mass index.
#include "data/atendimento/xRegrasAtendimento.h"

#include <QHash>

#include "data/atendimento/xIndiceMassa.h"
#include "data/atendimento/xRegrasAtendimentoComum.h"

using namespace atendimento;

namespace {

// The table is built on the first call and returned by reference, so computing a record does not
// rebuild it. A code missing from it yields an empty name through QHash::value().
const QHash<QString, QString>& nomesTipoAtend()
{
    static const QHash<QString, QString> nomes{
        {"A", "A-Assistência Domiciliar Gerenciamento"}, {"B", "B-Remoção"},
        {"C", "C-Ambulatórial-Saúde Mental"},             {"D", "D-SADT"},
        {"E", "E-Ambulatórial"},                          {"H", "H-Internação Clinica"},
        {"I", "I-Internação Cirurgica"},                  {"J", "J-Internação Obstetrica"},
        {"K", "K-Internação Saúde Mental"},               {"L", "L-Hospital Dia"},
        {"M", "M-Hospital Dia Saúde Mental"},             {"N", "N-Pronto Atendimento-Emergência"},
        {"O", "O-Ambulatorial Oconlogia"},                {"P", "P-Consulta"},
        {"Q", "Q-Programa Endocrinopatia"},               {"R", "R-Internação Bariatrica"},
        {"S", "S-Internação Pediatria"},                  {"T", "T-Suporte Medicamentoso"},
        {"U", "U-Programa de Pediatria"},                 {"W", "W-Terceirizado Internado"},
        {"X", "X-Assistência Domiciliar Internação"},     {"Y", "Y-Terceiro Ambulatório"},
    };
    return nomes;
}

// Code "5" stays out of the table because its name depends on a parameter: it reads "5-NeoNatal"
// only when pediatriaparaneonatal is "S", and is empty otherwise. Other unknown codes are empty
// too.
QString nomeTipoAtend1(const QString& codigo)
{
    static const QHash<QString, QString> nomes{
        {"0", "0-Nenhum"}, {"6", "6-Clinico"}, {"7", "7-Cirurgico"}, {"8", "8-Obstetrico"}, {"9", "9-Pediátrico"},
    };
    if (codigo == QLatin1String("5"))
        return ValorParametro("pediatriaparaneonatal") == QLatin1String("S") ? QStringLiteral("5-NeoNatal") : QString();
    return nomes.value(codigo);
}

QString nomeAcomodacao(const QString& codigo)
{
    static const QHash<QString, QString> nomes{{"1", "1-Enfermaria"}, {"2", "2-Apto"}, {"3", "3-UTI"}};
    return nomes.value(codigo);
}

}  // namespace

// Attached to the onCalcFields event of CPS1 by liga(). It reads the stored codes and measures
// from the dataset it is given and writes only the computed columns.
void TRegrasAtendimento::CPS1CalcFields(db::DataSet& ds)
{
    const auto texto = [&ds](const char* campo) { return ds.field(QString::fromLatin1(campo)).asString(); };
    ds.field(QStringLiteral("TIPOATEND_NOME")).setValue(nomesTipoAtend().value(texto("TIPOATEND")));
    ds.field(QStringLiteral("TIPOATEND1_NOME")).setValue(nomeTipoAtend1(texto("TIPOATEND1")));
    ds.field(QStringLiteral("A_TIPO_NOME")).setValue(nomeAcomodacao(texto("A_TIPO")));

    const db::Field& altura = ds.field(QStringLiteral("ALTURA"));
    const db::Field& peso = ds.field(QStringLiteral("PESO"));
    // A null column is passed on as a null QVariant instead of a number, so a missing measure
    // leaves the index empty. A weight of 80 with a height of 172 or 1.72 gives 80 / (1.72 *
    // 1.72), about 27.04.
    ds.field(QStringLiteral("IMC"))
        .setValue(IndiceMassaCorporal(peso.isNull() ? QVariant() : QVariant(peso.asFloat()),
                                      altura.isNull() ? QVariant() : QVariant(altura.asFloat())));
}
