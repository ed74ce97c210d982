// The TISS procedure tables ("Tab. Padão TISS") each TISS version of a plan accepts.
#pragma once

#include <QString>

// The refusal of the save when `tabela` (TABPROCTISS) is not among the codes the version
// (VERSAO_SCHEMA) accepts; empty when it passes: a blank table, a version without a list,
// or a code of the list (compared as a number).
QString RecusaTabelaTISS(const QString& tabela, const QString& versao);
