#pragma once

// The whole object model of the object server.
#include "platform/lns/collection.h"
#include "platform/lns/component_app.h"
#include "platform/lns/config_property.h"
#include "platform/lns/device.h"
#include "platform/lns/device_template.h"
#include "platform/lns/errors.h"
#include "platform/lns/extension.h"
#include "platform/lns/lonmark_object.h"
#include "platform/lns/network.h"
#include "platform/lns/network_variable.h"
#include "platform/lns/object.h"
#include "platform/lns/object_server.h"
