// The whole data space in one include.
#pragma once

#include "accounts.h"
#include "archivestream.h"
#include "clipboard.h"
#include "dataobject.h"
#include "dataobjectslist.h"
#include "dictionaries.h"
#include "documentparts.h"
#include "documentslist.h"
#include "documenttexts.h"
#include "jsonfields.h"
#include "localarchive.h"
#include "offers.h"
#include "results.h"
#include "searchprofiles.h"
#include "stringsarray.h"
