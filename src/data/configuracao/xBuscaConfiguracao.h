// The parameter frame other registries embed for a system code of their own (the
// health-plan registry loads "CONVENIO" followed by the plan's code). No rights apply
// and no change stamp is written; its "Recuperar Parametros" does what its host assigns.
#pragma once

#include "data/configuracao/xEditorParametros.h"

class TBuscaConfiguracao : public TEditorParametros {
    Q_OBJECT
public:
    explicit TBuscaConfiguracao(QWidget* parent = nullptr);

    // The code the frame shows, as the host passed it.
    QString ParametroGeral;

    // Stores the code, rebuilds the tree and lists every row of the code.
    void LoadParametro(const QString& parametro);
    // The host's catalogue: one declaration for the loaded code (see IncParametroDoSistema).
    void IncParametro(const QString& descricao, const QString& parametro, const QString& valor,
                      const QString& grupo);
    // The frame's tree is rebuilt by LoadParametro only.
    void MostraArvore() {}
};
