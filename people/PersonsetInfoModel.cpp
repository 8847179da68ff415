#include "people/PersonsetInfoModel.h"
