/*
 * Keeps the coded answers in function-local tables and looks captions up in them. Each list
 * function returns a reference to its own table, and Legenda scans whichever list it is given. The
 * symptom and condition tables pair column names, not codes, with captions, so the form can build
 * its check boxes from them. CodigoPais and TextoPais only format text and use no table.
 */
#include "support/covid/xCodigosCovid.h"

namespace covid {

const ListaCodigos& SimNao()
{
    // Built on the first call and kept until the program ends, so a caller may hold a pointer to
    // the list, as the form's onGetText handlers do.
    static const ListaCodigos l{{"S", "Sim"}, {"N", "Não"}};
    return l;
}

const ListaCodigos& EstadosTeste()
{
    static const ListaCodigos l{{"1", "Solicitado"}, {"2", "Coletado"}, {"3", "Concluido"}, {"4", "Exame não Solicitado"}};
    return l;
}

const ListaCodigos& TiposTeste()
{
    static const ListaCodigos l{{"1", "RT - PCR"},
                                {"2", "Teste rápido - anticorpo"},
                                {"3", "Teste rápido - antígeno"},
                                {"4", "Enzimaimunoensaio - ELISA"},
                                {"5", "Eletroquimioluminescência - ECLIA"},
                                {"6", "Quimioluninescência  - CLIA"}};
    return l;
}

const ListaCodigos& Resultados()
{
    static const ListaCodigos l{{"N", "Negativo"}, {"P", "Positivo"}, {"I", "Inconclusivo ou indeterminado"}};
    return l;
}

const ListaCodigos& Classificacoes()
{
    static const ListaCodigos l{{"1", "Descartado"},
                                {"2", "Confirmado clínico-epidemiológico"},
                                {"3", "Confirmado laboratórial"},
                                {"4", "Sindrome grípal não especificada"},
                                {"5", "Confirmado clínico imagem"},
                                {"6", "Confirmado por critério clínico"}};
    return l;
}

const ListaCodigos& Evolucoes()
{
    static const ListaCodigos l{{"1", "Cancelado"}, {"2", "Ignorado"}, {"3", "Em Tratamento domiciliar"},
                                {"4", "Internado em UTI"}, {"5", "Internado"}, {"6", "Óbito"}, {"7", "Cura"}};
    return l;
}

const ListaCodigos& Racas()
{
    // Codes are not positions: "9" follows "5" here, so a row must be found by its code.
    static const ListaCodigos l{{"1", "Branca"}, {"2", "Preta"},    {"3", "Amarela"},
                                {"4", "Parda"},  {"5", "Indigina"}, {"9", "Ignorado"}};
    return l;
}

const ListaCodigos& Sexos()
{
    static const ListaCodigos l{{"M", "Masculino"}, {"F", "Feminino"}};
    return l;
}

QString Legenda(const ListaCodigos& lista, const QString& codigo)
{
    // Only the argument is trimmed, so codes in the lists must have no blanks. With Resultados(),
    // "P " gives "Positivo", while "9" or a blank value gives an empty string.
    const QString c = codigo.trimmed();
    for (const OpcaoCodigo& o : lista)
        if (o.codigo == c)
            return o.legenda;
    return {};
}

const std::vector<ItemMarcado>& Sintomas()
{
    // The names are used as field names on the COVID row, so their spelling must follow the
    // column's, whatever the caption says.
    static const std::vector<ItemMarcado> l{
        {"ASSITOMATICO", "Assintomático"},   {"DORCABECA", "Dor de Cabeça"},
        {"FEBRE", "Febre"},                  {"DISTURBIOGUSTA", "Distúrbios gustatórios"},
        {"DORGARGANTA", "Dor de garganta"},  {"DISTURBIOOLFA", "Distúrbios olfativos"},
        {"DISPNEIA", "Dispnéia"},            {"TOSSE", "Tosse"},
        {"CORIZA", "Coriza"},                {"OUTROS", "Outros"},
    };
    return l;
}

const std::vector<ItemMarcado>& Condicoes()
{
    static const std::vector<ItemMarcado> l{
        {"CONDICAO1", "Doenças respiratória Crônicas descompensadas"},
        {"CONDICAO2", "Doença renais crônicas em estágios avançado (grau 3, 4 e 5)"},
        {"CONDICAO3", "Portador de doenças cromossômicas ou estado de fragilidade imunologicas"},
        {"CONDICAO4", "Doenças cardícas crônicas"},
        {"CONDICAO5", "Diabetes"},
        {"CONDICAO6", "Imunossupressão"},
        {"CONDICAO7", "Gestante"},
        {"CONDICAO8", "Puérpera (até 45 dias do parto)"},
        {"CONDICAO9", "Obesidade"},
    };
    return l;
}

QString CodigoPais(int codigo)
{
    // Pads with zeros to three digits and never cuts: 10 gives "010", 5 gives "005", 1234 stays
    // "1234".
    return QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0'));
}

QString TextoPais(int codigo, const QString& nome)
{
    return CodigoPais(codigo) + QLatin1Char('-') + nome.trimmed();
}

}  // namespace covid
