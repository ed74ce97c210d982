// The print forms of the desk's programme and gynaecology records.
#pragma once

#include "consultation/fichas/xGinecoGestacaoFrente.h"
#include "consultation/fichas/xGinecoVersoGestacao.h"
#include "consultation/fichas/xRelAtendimentoGinecologia.h"
#include "consultation/fichas/xRelProgramaPlanserv.h"
#include "consultation/fichas/xRelSolMudanca.h"
