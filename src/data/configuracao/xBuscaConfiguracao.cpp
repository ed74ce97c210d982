/*
 * Turns the parameter editor into a frame for one system code at a time, which is remembered on
 * load and reused for new rows and the host's declarations.
 */
#include "data/configuracao/xBuscaConfiguracao.h"

#include "platform/db/DataSet.h"
#include "core/catalogo/xCatalogoParametros.h"

TBuscaConfiguracao::TBuscaConfiguracao(QWidget* parent) : TEditorParametros(Modo::Quadro, parent)
{
    setObjectName(QStringLiteral("BuscaConfiguracao"));
    sistemaDeNovaLinha = [this] { return ParametroGeral; };
}

void TBuscaConfiguracao::LoadParametro(const QString& parametro)
{
    ParametroGeral = parametro;
    defineCodigo(parametro);
    // The list is queried by the code, so defineCodigo has to come first.
    AbreLista();
}

void TBuscaConfiguracao::IncParametro(const QString& descricao, const QString& parametro, const QString& valor,
                                      const QString& grupo)
{
    IncParametroDoSistema(ParametroGeral, descricao, parametro, valor, grupo, Config->database(),
                          Config->transaction());
}
