// What the desk's care tabs reach of print forms that belong to libraries above them:
// assigned in their owners' Liga...() installers; unassigned, the command is disabled.
#pragma once

#include <QStringList>
#include <functional>

// The therapy-session control sheet of the current attendance: the lines of its memo,
// then the printer (`direto`) or the preview.
std::function<void(const QStringList& linhas, bool direto)>& ImprimeFichaCPSFisio();

#include <QVariantMap>
#include <optional>

// The phrase dialog "Listagem de Frases": the chosen phrase set's values by column
// (PRINCIPAISSINAIS, EXAMEFISICO, DIAGNOSTICO, CODIGO, CID); nothing when cancelled.
std::function<std::optional<QVariantMap>()>& EscolheFrasesProf();
