// Calculation core: the plunge-length model of radial-axial hobbing, the conversions between
// the texts of the input fields and numbers, the calculation request and the machining-variant
// data the windows show, and the whole hobbing operation built on Los. Each part has its own
// header; this one includes them all.
#pragma once

#include "calc/all_variants.h"
#include "calc/cosine.h"
#include "calc/faults.h"
#include "calc/feed_sweep.h"
#include "calc/model.h"
#include "calc/operation.h"
#include "calc/request.h"
#include "calc/text.h"
#include "calc/variants.h"
